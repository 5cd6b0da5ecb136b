// Work done through withTransaction reaches the database whole or not at
// all, and the caller hears of every failure.
#include "TestDb.h"

#include "DbError.h"
#include "WithTransaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

using clinictest::TestDb;
using platform::withTransaction;

namespace {

// Each test gets a fresh TestDb, so every test starts with an empty T.
const QString kSchema = QStringLiteral("CREATE TABLE T (n INTEGER)");

void insert(TestDb& db, int n)
{
    // The value is bound to the named parameter :n rather than spliced into the text.
    db.conn.exec(QStringLiteral("Insert Into T (n) Values (:n)"), {{QStringLiteral("n"), n}});
}

}  // namespace

TEST(WithTransaction, CommitsAllOrRollsBackAllAndTellsTheCaller)
{
    TestDb db{kSchema};
    withTransaction(db.conn, [&] {
        insert(db, 1);
        insert(db, 2);
    });
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 2);
    EXPECT_FALSE(db.conn.inTransaction());

    int rolledBack = 0;
    EXPECT_THROW(withTransaction(
                     db.conn,
                     [&] {
                         insert(db, 3);
                         // The table Missing does not exist, so this statement throws and the
                         // insert of 3 is undone.
                         db.conn.exec(QStringLiteral("Insert Into Missing Values (1)"));
                     },
                     [&] {
                         // Runs after the rollback: the first insert is gone already.
                         rolledBack = db.count(QStringLiteral("Select Count(*) From T"));
                     }),
                 platform::DbError);
    // The count is 2, not 3: the recovery saw only the rows committed by the first call.
    EXPECT_EQ(rolledBack, 2);
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 2);
    EXPECT_FALSE(db.conn.inTransaction());
}

TEST(WithTransaction, AFailingRecoveryIsReportedWithTheFirstFailure)
{
    TestDb db{kSchema};
    try {
        withTransaction(
            db.conn, [] { throw std::runtime_error("first"); },
            [] { throw platform::DbError(QStringLiteral("second")); });
        FAIL() << "no error";
    } catch (const platform::DbError& e) {
        // Both failures are kept, joined by "\r", with the first failure in front.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("first\r"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("second")));
    }
}

TEST(WithTransaction, InsideAnOpenTransactionTheOwnerDecides)
{
    TestDb db{kSchema};
    int recoveries = 0;
    db.conn.beginTransaction();
    withTransaction(db.conn, [&] { insert(db, 1); });
    // An inner call inside a transaction it did not begin leaves commit and rollback to the owner.
    EXPECT_TRUE(db.conn.inTransaction());  // not committed by the inner call
    EXPECT_THROW(withTransaction(
                     db.conn, [] { throw std::runtime_error("inner"); }, [&] { ++recoveries; }),
                 std::runtime_error);
    // The inner failure passes through unchanged as std::runtime_error, and the recovery is not
    // called.
    EXPECT_EQ(recoveries, 0);  // nothing was rolled back yet
    EXPECT_TRUE(db.conn.inTransaction());
    db.conn.rollback();
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 0);
}
