#pragma once
// A named child of a window or dialog; fails the test when it is missing.
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace clinictest {

template <typename T>
T* child(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no " << name.toStdString() << " in " << parent.objectName().toStdString();
    return found;
}

}  // namespace clinictest
