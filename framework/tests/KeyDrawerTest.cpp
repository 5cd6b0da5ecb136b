// New keys over several tables, drawn again when another station stored the
// shown key first, and what a key that cannot be drawn leaves behind.
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "KeyDrawer.h"
#include "KtError.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"

#include <gtest/gtest.h>

using clinictest::ScriptedDialogs;
using clinictest::TestDb;
using framework::KeyDrawer;
using framework::KeySource;

namespace {

// CBill holds stored bills, CList lines written under a number ahead of
// their bill; Nums has plain numbers for keys.
const char* kSchema = R"(
create table CBill (nID integer primary key autoincrement, sID text collate nocase unique);
create table CList (nID integer primary key autoincrement, sID text collate nocase);
create table Nums (nID integer primary key autoincrement, nKey integer unique);
)";

// Binds each key as :k, while the table and field are put into the SQL text. An empty list inserts
// nothing, which is how a case leaves a table empty.
void insert(TestDb& db, const QString& table, const QString& field, const QStringList& keys)
{
    for (const QString& key : keys)
        db.conn.exec(QStringLiteral("insert into %1 (%2) values (:k)").arg(table, field), {{QStringLiteral("k"), key}});
}

// Keys are the prefix followed by a 10-digit counter, drawn over CBill first and then CList, both
// on sID.
KeySource billNumbers(const char* prefix)
{
    return {{QStringLiteral("CBill"), QStringLiteral("CList")}, QStringLiteral("sID"), QString::fromLatin1(prefix),
            10, QString(), QStringLiteral("S")};
}

struct DrawCase {
    const char* what;
    KeySource source;
    QStringList stored;     // keys of the first table
    QStringList ahead;      // keys of the second table
    QStringList meanwhile;  // stored by another station between draw and save
    // drawn is what draw() returns before the meanwhile keys exist; saved is what drawAgainIfTaken
    // returns after they are stored.
    const char* drawn;
    const char* saved;
};

}  // namespace

TEST(KeyDrawer, DrawsAFreeKeyAndDrawsAgainWhenAnotherStationTookIt)
{
    // Nums uses an empty prefix and width 0, so its keys are bare numbers.
    const KeySource numbers{{QStringLiteral("Nums")}, QStringLiteral("nKey"), QString(), 0, QString(),
                            QStringLiteral("N")};
    // Worked example: stored keys 41 and 7 give 42, the highest plus one padded to ten digits, and
    // if another station then stores 42, drawAgainIfTaken gives 43. XS_00002_, JS_ and the
    // two-digit XS_00001_99 do not match, so that case starts at 1.
    const DrawCase cases[] = {
        {"first key of the prefix", billNumbers("XS_00001_"), {}, {}, {}, "XS_00001_0000000001",
         "XS_00001_0000000001"},
        {"one above the highest stored", billNumbers("XS_00001_"), {"XS_00001_0000000041", "XS_00001_0000000007"},
         {}, {}, "XS_00001_0000000042", "XS_00001_0000000042"},
        {"keys of a second table count", billNumbers("XS_00001_"), {"XS_00001_0000000003"},
         {"XS_00001_0000000004"}, {}, "XS_00001_0000000005", "XS_00001_0000000005"},
        {"other prefixes and widths do not count", billNumbers("XS_00001_"),
         {"XS_00002_0000000050", "JS_00001_0000000099", "XS_00001_99"}, {}, {}, "XS_00001_0000000001",
         "XS_00001_0000000001"},
        {"taken by another station before the save", billNumbers("XS_00001_"), {"XS_00001_0000000041"}, {},
         {"XS_00001_0000000042"}, "XS_00001_0000000042", "XS_00001_0000000043"},
        {"taken in other letter case", billNumbers("XS_00001_"), {}, {}, {"xs_00001_0000000001"},
         "XS_00001_0000000001", "XS_00001_0000000002"},
        {"a line written meanwhile does not take the key", billNumbers("XS_00001_"), {"XS_00001_0000000041"}, {},
         {}, "XS_00001_0000000042", "XS_00001_0000000042"},
        {"a plain number taken meanwhile", numbers, {"7", "41"}, {}, {"42"}, "42", "43"},
    };
    for (const DrawCase& c : cases) {
        // Each case gets its own database, so the keys of one case never reach the next.
        TestDb db{kSchema};
        const QString& table = c.source.tables.first();
        insert(db, table, c.source.keyField, c.stored);
        insert(db, QStringLiteral("CList"), QStringLiteral("sID"), c.ahead);
        platform::Dataset scratch(&db.conn);
        const KeyDrawer keys(&scratch, c.source);

        const QString drawn = keys.draw();
        EXPECT_EQ(drawn, QString::fromLatin1(c.drawn)) << c.what;
        // The meanwhile keys go into the first table only, after draw() has already returned.
        insert(db, table, c.source.keyField, c.meanwhile);
        // isTaken finds xs_00001_0000000001 for XS_00001_0000000001 because sID is declared
        // collate nocase.
        EXPECT_EQ(keys.isTaken(drawn), !c.meanwhile.isEmpty()) << c.what;
        EXPECT_EQ(keys.drawAgainIfTaken(drawn), QString::fromLatin1(c.saved)) << c.what;
    }
}

TEST(KeyDrawer, AKeyThatCannotBeDrawnIsShownOnceAndNothingIsWritten)
{
    struct LimitCase {
        const char* what;
        KeySource source;
        QStringList stored;
        bool shown;  // the drawer said why before throwing
    };
    // badTable carries SQL after a semicolon, and noTable has no table at all.
    KeySource badTable = billNumbers("XS_00001_");
    badTable.tables = QStringList{QStringLiteral("CBill; drop table CList")};
    KeySource noTable = billNumbers("XS_00001_");
    noTable.tables.clear();
    // 9999999999 is the largest ten-digit counter, so one more cannot be drawn. A bad table name
    // is shown before throwing, while an empty table list throws without a message.
    const LimitCase cases[] = {
        {"the counter is used up", billNumbers("XS_00001_"), {"XS_00001_9999999999"}, true},
        {"a table name that is not a plain name", badTable, {}, true},
        {"no table to draw from", noTable, {}, false},
    };
    // Whatever the reason, draw() must throw KtError. reported() tells whether a message was
    // shown, and the counts below show that no row was added to either table.
    for (const LimitCase& c : cases) {
        TestDb db{kSchema};
        ScriptedDialogs dialogs;
        insert(db, QStringLiteral("CBill"), QStringLiteral("sID"), c.stored);
        // A message is queued only for cases that expect one, and the count check below confirms
        // that exactly that many were shown.
        if (c.shown)
            dialogs.expectMessage();
        platform::Dataset scratch(&db.conn);
        const KeyDrawer keys(&scratch, c.source);
        try {
            keys.draw();
            ADD_FAILURE() << c.what << ": a key was drawn";
        } catch (const framework::KtError& e) {
            EXPECT_EQ(e.reported(), c.shown) << c.what;
            EXPECT_EQ(dialogs.messages().size(), c.shown ? 1 : 0) << c.what;
        }
        EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from CBill")).toInt(), c.stored.size()) << c.what;
        EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from CList")).toInt(), 0) << c.what;
    }
}

TEST(KeyDrawer, ATakenKeyWhoseNextCannotBeDrawnLeavesTheCallerItsKey)
{
    TestDb db{kSchema};
    ScriptedDialogs dialogs;
    insert(db, QStringLiteral("CBill"), QStringLiteral("sID"), {QStringLiteral("XS_00001_9999999999")});
    platform::Dataset scratch(&db.conn);
    const KeyDrawer keys(&scratch, billNumbers("XS_00001_"));
    dialogs.expectMessage();
    // The given key is taken and its successor would need more than ten digits, so the call throws
    // after one message instead of returning a key; the caller keeps the key it passed in.
    EXPECT_THROW(keys.drawAgainIfTaken(QStringLiteral("XS_00001_9999999999")), framework::KtError);
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The check binds the key, so no key text reaches the SQL.
    EXPECT_FALSE(keys.isTaken(QStringLiteral("' Or 1=1 --")));
}
