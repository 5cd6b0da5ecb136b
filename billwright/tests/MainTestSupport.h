#pragma once
// What the main-window and statistics tests share: an installation in a
// temporary folder made by the installation builder (every local schema
// script, the outside library beside the programs), rows written straight
// into its SysData.MDB, a dialog script that fails the test on any dialog
// it was not told about, and a launcher that records what it was asked to start.
#include "Connection.h"
#include "ProgramLauncher.h"
#include "ScriptedDialogService.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace maintest {

/// An installation folder (base ends with "/") with SysData.MDB open on db.
struct Installation {
    QTemporaryDir dir;
    QString base = dir.path() + QStringLiteral("/inst/");
    platform::Connection db;

    Installation();
    ~Installation();

    QString localDatabase() const { return base + QStringLiteral("SysData.MDB"); }
    /// An empty file in the installation folder.
    void touch(const QString& name) const;

    void addBill(const QString& id, const QString& kind, const QDateTime& date, const QString& user,
                 double money = 0, const QString& custName = QString());
    void addLine(const QString& billId, const QString& kind, double count, double money);
    void addEmployee(const QString& id, const QString& name);
    /// Writes a report template into Reports/.
    void addTemplate(const QString& name, const QString& xml) const;
};

struct ScriptedDialogs : platform::ScriptedDialogService {
    ScriptedDialogs();
    /// Queues an OK for a message box the test expects.
    void expectMessage() { answerMessage(platform::DialogButton::Ok); }
    /// Queues a driver that notes the modal window's name and closes it.
    void expectModal(QStringList* names);
};

struct FakeLauncher : billwright::ProgramLauncher {
    QStringList started;
    bool result = true;
    bool startDetached(const QString& programFile) override
    {
        started << programFile;
        return result;
    }
};

/// Lets queued work (deferred closes and deletions) run.
void processEvents();

}  // namespace maintest
