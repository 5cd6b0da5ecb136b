#pragma once
// What the medicine register's tests share: the one QApplication, an
// installation in a temporary folder made by the installation builder
// (every local schema script; the outside library is loaded from the build),
// a small register of categories and medicines, a dialog script that fails
// the test on any dialog it was not told about, and a started program.
#include "Connection.h"
#include "MedicinesStartup.h"
#include "ScriptedDialogService.h"
#include "WaitClock.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace medtest {

/// An installation folder (base ends with "/"); with a database, its
/// SysData.MDB is open on db.
struct Installation {
    QTemporaryDir dir;
    QString base = dir.path() + QStringLiteral("/inst/");
    platform::Connection db;

    explicit Installation(bool withDatabase = true);

    void addCategory(const QString& id, const QString& name);
    void addMedicine(const QString& id, const QString& name, const QString& type, const QString& shortCode,
                     const QString& aliasShort = QString(), bool valid = true);
    /// The register most tests read: 西药 (00001) with eight medicines, one
    /// of them not valid; 中成药 (00002) with four; 器械 (00003) with none;
    /// one medicine of a category that does not exist (YP0000000099).
    void addRegister();
};

struct ScriptedDialogs : platform::ScriptedDialogService {
    ScriptedDialogs();
    /// Queues an OK for a message box the test expects.
    void expectMessage() { answerMessage(platform::DialogButton::Ok); }
};

/// A clock whose wait ends at once, after running the application's events.
struct InstantClock : framework::WaitClock {
    QDateTime current = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    std::function<void()> duringWait;

    QDateTime now() const override { return current; }
    void waitUntil(const QDateTime& deadline) override;
};

/// Lets queued work (deferred closes and deletions) run.
void processEvents();

/// The program started on an installation, as a test drives it.
struct Program {
    InstantClock clock;
    medicines::MedicinesProgram program;

    explicit Program(const Installation& installation);
    ~Program();
    medicines::TFrm_MDI& window() const { return *program.mainWindow; }
    /// Clicks a named tool button, navigation item or menu item of the main window.
    void click(const QString& name) const;
};

/// A named child of a widget; fails the test when it is missing.
template <typename T>
T* child(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no " << name.toStdString() << " in " << parent.objectName().toStdString();
    return found;
}

}  // namespace medtest
