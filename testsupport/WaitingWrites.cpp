/*
 * Runs each waiting-write row twice. The first run uses a long busy timeout and a lock that goes
 * at its first announced wait; it checks that the command waited once, wrote, told nothing of a
 * busy database and left no transaction open. The second run uses a short timeout and a lock held
 * through the write; it checks for a single failure, nothing written, the change kept and a retry
 * that writes.
 */
#include "WaitingWrites.h"

#include "HeldLock.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace clinictest {

namespace {

/// The messages told to the clerk so far; questions a command asks before
/// it writes are not among them.
QStringList toldSoFar(const ScriptedDialogs& dialogs)
{
    QStringList told;
    // Questions are left out, so a save question followed by a busy warning leaves one entry.
    for (const auto& shown : dialogs.shown())
        if (shown.kind == platform::ScriptedDialogService::Kind::Message && shown.icon != platform::DialogIcon::Question)
            told << shown.text;
    return told;
}

/// Long enough for any wait a test run sees; the lock goes at the first retry.
constexpr int kPatientTimeout = 10000;
/// Short enough that a test gives up on the lock at once.
constexpr int kImpatientTimeout = 60;

void writesOnceTheLockGoes(const WaitingWrite& row)
{
    // Set before open() so the scene's connections take the patient timeout; the earlier timeout
    // comes back when this scope ends.
    const BusyTimeout timeout(kPatientTimeout);
    const WaitScene scene = row.open();
    HeldLock other(scene.databaseFile);
    other.releaseOnceWaited();
    scene.write(false);
    EXPECT_EQ(other.waitsAnnounced(), 1) << "the command did not wait for the lock";
    if (scene.dialogs) {
        const QString shown = toldSoFar(*scene.dialogs).join(QStringLiteral(" | "));
        EXPECT_FALSE(shown.contains(databaseInUse())) << shown.toStdString();
    }
    EXPECT_FALSE(scene.connection->inTransaction());
    EXPECT_EQ(scene.stored(), row.written);
}

void failsOnceAndKeepsTheChange(const WaitingWrite& row)
{
    const BusyTimeout timeout(kImpatientTimeout);
    const WaitScene scene = row.open();
    // Both are read before the lock is taken, to be compared after the failed write.
    const QStringList before = scene.stored();
    const QStringList change = scene.held();
    HeldLock other(scene.databaseFile);
    if (scene.dialogs) {
        // Only the messages this write adds are counted, so any shown while the scene opened do
        // not count.
        const qsizetype messagesBefore = toldSoFar(*scene.dialogs).size();
        scene.write(true);
        const QStringList shown = toldSoFar(*scene.dialogs).mid(messagesBefore);
        EXPECT_EQ(shown.size(), 1) << shown.join(QStringLiteral(" | ")).toStdString();
        if (!shown.isEmpty()) {
            EXPECT_TRUE(shown.constFirst().contains(databaseInUse())) << shown.join(QStringLiteral(" | ")).toStdString();
        }
    } else {
        // A session has no dialog script: its failure must throw, and a normal return is itself a
        // failure.
        try {
            scene.write(true);
            ADD_FAILURE() << "wrote under another program's lock";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(databaseInUse())) << e.what();
        }
    }
    EXPECT_FALSE(scene.connection->inTransaction());
    // The retry at the end can only write once the lock has gone.
    other.release();
    EXPECT_EQ(scene.stored(), before) << "half written";
    EXPECT_EQ(scene.held(), change) << "the clerk's change was lost";

    scene.write(false);  // the retry, the lock gone
    EXPECT_EQ(scene.stored(), row.written);
}

}  // namespace

QString databaseInUse()
{
    return QStringLiteral("数据库正被其他用户或程序使用");
}

void runWaitingWrites(const std::vector<WaitingWrite>& rows)
{
    // Each run calls row.open() itself, so the failing run starts from a scene the first run did
    // not touch.
    for (const WaitingWrite& row : rows) {
        {
            SCOPED_TRACE(row.what + ": the lock goes in time");
            writesOnceTheLockGoes(row);
        }
        {
            SCOPED_TRACE(row.what + ": the lock is held past the timeout");
            failsOnceAndKeepsTheChange(row);
        }
    }
}

}  // namespace clinictest
