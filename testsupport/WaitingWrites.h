#pragma once
// Commands that write while another program holds the database's write
// lock, as one table for every program. A row opens a scene of its own (the
// program's session or window over a fresh database, the clerk's unsaved
// change made) and names the command that writes; every row runs twice:
//  - the lock goes while the command waits, within the busy timeout: the
//    command waits its turn and writes; the rows read back are `written`;
//  - the lock is held past a short busy timeout: the command fails once (a
//    session throws the busy error, a window tells the clerk in exactly one
//    message), the rows read back are as before, the session or window
//    still holds the clerk's change, no transaction is left open, and the
//    same command writes once the lock has gone.
//
//     runWaitingWrites({
//         {"保存病人", [] { return sceneWithANewPatient(); }, {"P1|王"}},
//     });
//
// The busy timeout is set before the scene opens its connections, so a row
// must open them in `open`. Nothing sleeps: the lock goes from the busy
// handler's first announced wait (HeldLock).
#include "Connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clinictest {

struct ScriptedDialogs;

/// The busy timeout of the connections opened while it lives.
struct BusyTimeout {
    int saved = platform::Connection::busyTimeout();
    explicit BusyTimeout(int milliseconds) { platform::Connection::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { platform::Connection::setBusyTimeout(saved); }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;
};

/// What a row works on, opened afresh for each run.
struct WaitScene {
    QString databaseFile;                 ///< the SQLite file the command writes
    platform::Connection* connection{};   ///< the connection the command writes through
    /// The command: a session call, or keys on a window queuing the answers
    /// to what the window asks or says. `fails`: the lock outlasts the
    /// timeout; a window's command then queues the OK to its one message
    /// where that message comes (after any question it asks first).
    std::function<void(bool fails)> write;
    std::function<QStringList()> stored;  ///< the rows the command writes, read back
    std::function<QStringList()> held;    ///< the clerk's change as the session or window holds it
    /// A window's dialog script: its failure is one message saying the
    /// database is in use. Null for a session, whose failure throws that.
    ScriptedDialogs* dialogs{};
    std::shared_ptr<void> keep;           ///< what the scene lives on, freed after the run
};

struct WaitingWrite {
    std::string what;
    std::function<WaitScene()> open;
    QStringList written;  ///< stored() once the command wrote
};

/// Runs every row as described above, each failure traced to its row.
void runWaitingWrites(const std::vector<WaitingWrite>& rows);

/// What a busy failure tells the clerk (part of the message).
QString databaseInUse();

}  // namespace clinictest
