#pragma once
// What the main-window and statistics tests share: the shared installation
// (testsupport/) with the outside library beside the programs and rows
// written straight into its SysData.MDB, the strict dialog script, and a
// launcher that records what it was asked to start.
#include "ProcessEvents.h"
#include "ProgramLauncher.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace maintest {

using clinictest::processEvents;
using clinictest::ScriptedDialogs;

/// The installation, its SysData.MDB open on db, the outside library loaded from it.
struct Installation : clinictest::Installation {
    Installation();
    ~Installation();

    void addBill(const QString& id, const QString& kind, const QDateTime& date, const QString& user,
                 double money = 0, const QString& custName = QString());
    void addLine(const QString& billId, const QString& kind, double count, double money);
    void addEmployee(const QString& id, const QString& name);
    /// Writes a report template into Reports/.
    void addTemplate(const QString& name, const QString& xml) const;
};

struct FakeLauncher : platform::ProgramLauncher {
    QStringList started;
    bool result = true;
    bool startDetached(const QString& programFile) override
    {
        started << programFile;
        return result;
    }
};

}  // namespace maintest
