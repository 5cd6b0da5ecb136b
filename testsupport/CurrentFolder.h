#pragma once
// Changes the current folder for one test and restores it.
#include <QDir>
#include <QString>

namespace clinictest {

struct CurrentFolder {
    QString previous = QDir::currentPath();
    explicit CurrentFolder(const QString& path) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
};

}  // namespace clinictest
