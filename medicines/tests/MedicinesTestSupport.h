#pragma once
// What the medicine register's tests share: the shared installation
// (testsupport/; the outside library is loaded from the build) with a small
// register of categories and medicines, the strict dialog script, a clock
// that waits at once, and a started program.
#include "MedicinesStartup.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"
#include "WaitClock.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace medtest {

using clinictest::child;
using clinictest::processEvents;
using clinictest::ScriptedDialogs;

/// The installation; with a database, its SysData.MDB is open on db.
struct Installation : clinictest::Installation {
    using clinictest::Installation::Installation;

    void addCategory(const QString& id, const QString& name);
    void addMedicine(const QString& id, const QString& name, const QString& type, const QString& shortCode,
                     const QString& aliasShort = QString(), bool valid = true);
    /// The register most tests read: 西药 (00001) with eight medicines, one
    /// of them not valid; 中成药 (00002) with four; 器械 (00003) with none;
    /// one medicine of a category that does not exist (YP0000000099).
    void addRegister();
};

/// A clock whose wait ends at once, after running the application's events.
struct InstantClock : framework::WaitClock {
    QDateTime current = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    std::function<void()> duringWait;

    QDateTime now() const override { return current; }
    void waitUntil(const QDateTime& deadline) override;
};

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

}  // namespace medtest
