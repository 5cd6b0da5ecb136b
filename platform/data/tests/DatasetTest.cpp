/*
 * Checks Dataset against a small SQLite database: typed fields, cursor moves, edits, inserts and
 * deletes written back by key, before and after events, client filters, requery, master-detail
 * lists and large results. The DatasetTest fixture opens Fittings in sID order before each test,
 * and its count helper reads the table straight through the connection, so each test sets the
 * Dataset's own view against what was stored. CBill and CList feed the master-detail tests, and
 * Loose, which has no key column, the tests of rows found by their values.
 */
#include "TestDb.h"

#include "DataErrorReporter.h"
#include "Dataset.h"
#include "DbError.h"
#include "Variants.h"

#include <QDateTime>

#include <gtest/gtest.h>

using clinictest::TestDb;
using namespace platform;

namespace {

const char* kSchema = R"(
create table Fittings (nID integer primary key autoincrement, sID text collate nocase unique,
  sName text collate nocase, nPrice currency, lEnable boolean, dCreate datetime, sComment longtext);
insert into Fittings (sID, sName, nPrice, lEnable, dCreate) values
  ('YP0000000001', 'Aspirin', 1.5, 1, '2024-03-01 08:30:00'),
  ('YP0000000002', 'Bandage', 2, 0, null),
  ('YP0000000003', 'Cotton', null, 1, '2024-03-02 09:00:00');
create table CBill (nID integer primary key autoincrement, sID text);
create table CList (nID integer primary key autoincrement, sBillID text, sName text);
insert into CBill (sID) values ('B1'), ('B2');
insert into CList (sBillID, sName) values ('B1', 'l1'), ('B1', 'l2'), ('B2', 'l3');
create table Loose (sID text, sName text, nQty integer);
insert into Loose values (null, 'none', 1), ('A', 'a', 2), ('B', 'b', 3);
)";

// Each test gets a fresh database and a Dataset open on its three Fittings rows, Aspirin, Bandage
// and Cotton in sID order.
struct DatasetTest : ::testing::Test {
    TestDb db{kSchema};
    Dataset ds{&db.conn};
    void SetUp() override
    {
        ds.setSql(QStringLiteral("select * from Fittings order by sID"));
        ds.open();
    }
    // The where text is pasted into the SQL as given, so callers pass fixed conditions only.
    int count(const QString& where = QStringLiteral("1=1"))
    {
        return db.conn.scalar(QStringLiteral("select count(*) from Fittings where ") + where).toInt();
    }
};

}  // namespace

TEST_F(DatasetTest, FieldsCarryKindsAndValuesTheirTypes)
{
    ASSERT_EQ(ds.recordCount(), 3);
    // Kinds come from the declared column types: the autoincrement primary key, longtext and
    // currency; looking up 'nid' also shows fieldIndex ignores case.
    EXPECT_EQ(ds.field(ds.fieldIndex(QStringLiteral("nid"))).kind, FieldKind::AutoInc);
    EXPECT_EQ(ds.field(ds.fieldIndex(QStringLiteral("sComment"))).kind, FieldKind::Memo);
    EXPECT_EQ(ds.field(ds.fieldIndex(QStringLiteral("nPrice"))).kind, FieldKind::Currency);
    EXPECT_EQ(ds.value(QStringLiteral("lEnable")).toBool(), true);
    // The stored datetime text comes back as a QDateTime.
    EXPECT_EQ(ds.value(QStringLiteral("dCreate")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    ds.last();
    // Cotton, the last row, has a null price, which reads as null rather than zero.
    EXPECT_TRUE(var::isNull(ds.value(QStringLiteral("nPrice"))));
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("missing")), -1);
}

TEST_F(DatasetTest, EmptyTextsAreTextsNotNulls)
{
    // An empty sID sorts before 'B1' and 'B2', so the opened list starts on it.
    db.conn.exec(QStringLiteral("insert into CBill (sID) values ('')"));
    Dataset bills(&db.conn);
    bills.setSql(QStringLiteral("select sID from CBill order by sID"));
    bills.open();  // the empty text is the first text read
    EXPECT_FALSE(var::isNull(bills.value(0)));
    EXPECT_EQ(bills.value(0).toString(), QString());
}

TEST_F(DatasetTest, NavigationFlags)
{
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.value(QStringLiteral("sName")).toString();
    EXPECT_EQ(seen, (QStringList{"Aspirin", "Bandage", "Cotton"}));
    // The loop stops on eof without moving past the last row, so recNo stays 2.
    EXPECT_EQ(ds.recNo(), 2);
    ds.prior();
    EXPECT_EQ(ds.recNo(), 1);
    // moveBy returns how far the cursor really moved: from row 1, −5 stops at row 0, a move of −1;
    // from row 0, 5 stops at row 2.
    EXPECT_EQ(ds.moveBy(-5), -1);
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.moveBy(5), 2);
    EXPECT_TRUE(ds.eof());
    // With true, 'bandage' matches 'Bandage'; the failed locate after it leaves the cursor where
    // it was.
    EXPECT_TRUE(ds.locate(QStringLiteral("sName"), {QStringLiteral("bandage")}, true));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(ds.locate(QStringLiteral("sName"), QVariant(QStringLiteral("Zinc"))));
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DatasetTest, MoveHandlersSeeTheFlagsOfTheNewPosition)
{
    // The position and both flags as seen at one moment.
    struct Seen {
        int recNo;
        bool bof;
        bool eof;
        bool operator==(const Seen&) const = default;
    };
    struct Move {
        const char* name;
        int from;
        std::function<void(Dataset&)> move;
        Seen expected;
    };
    // Each move starts from its from row; last sets eof and first sets bof while the cursor still
    // stands on a row.
    const std::vector<Move> moves = {
        {"first", 2, [](Dataset& d) { d.first(); }, {0, true, false}},
        {"last", 0, [](Dataset& d) { d.last(); }, {2, false, true}},
        {"next", 0, [](Dataset& d) { d.next(); }, {1, false, false}},
        {"prior", 2, [](Dataset& d) { d.prior(); }, {1, false, false}},
        {"moveBy past the end", 0, [](Dataset& d) { d.moveBy(5); }, {2, false, true}},
        {"moveBy past the start", 2, [](Dataset& d) { d.moveBy(-5); }, {0, true, false}},
        {"setRecNo", 0, [](Dataset& d) { d.setRecNo(1); }, {1, false, false}},
        {"locate", 0, [](Dataset& d) { d.locate(QStringLiteral("sName"), QVariant(QStringLiteral("Cotton"))); },
         {2, false, false}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        ds.setRecNo(m.from);
        std::vector<Seen> inScroll, inSignal;
        // The afterScroll handler and the currentChanged signal each record what they see; each
        // must fire once, already reporting the new position.
        ds.events().afterScroll = [&](Dataset& d) { inScroll.push_back({d.recNo(), d.bof(), d.eof()}); };
        const auto connection = QObject::connect(&ds, &Dataset::currentChanged, [&](int) {
            inSignal.push_back({ds.recNo(), ds.bof(), ds.eof()});
        });
        m.move(ds);
        // Disconnecting and clearing the handler keeps one move's listeners from recording the
        // next.
        QObject::disconnect(connection);
        ds.events().afterScroll = {};
        EXPECT_EQ((Seen{ds.recNo(), ds.bof(), ds.eof()}), m.expected);
        EXPECT_EQ(inScroll, std::vector<Seen>{m.expected});
        EXPECT_EQ(inSignal, std::vector<Seen>{m.expected});
    }
}

TEST_F(DatasetTest, AppendPostsAndReadsBackTheAutoIncrementKey)
{
    // Quotes, a semicolon, a percent sign and a text that looks like a :b parameter, each of which
    // must be stored exactly as given.
    const QStringList hostile = {QStringLiteral("O'Brien; drop table Fittings"), QStringLiteral("50% off"),
                                 QStringLiteral("select * from x where a=':b'")};
    for (const QString& name : hostile) {
        ds.append();
        EXPECT_EQ(ds.state(), DatasetState::Insert);
        // recordCount grows with each append, so every sID differs and the unique index never
        // rejects one.
        ds.setValue(QStringLiteral("sID"), QStringLiteral("YP9") + QString::number(ds.recordCount()));
        ds.setValue(QStringLiteral("sName"), name);
        // The price is given as text and stored as a number, read back as 3.25 below.
        ds.setValue(QStringLiteral("nPrice"), QStringLiteral("3.25"));
        ds.post();
        EXPECT_EQ(ds.state(), DatasetState::Browse);
        const qlonglong id = ds.value(QStringLiteral("nID")).toLongLong();
        // The three seeded rows take nIDs 1 to 3, so the key read back after the insert is above
        // 3.
        EXPECT_GT(id, 3);
        EXPECT_EQ(db.conn.scalar(QStringLiteral("select sName from Fittings where nID = :id"), {{"id", id}}).toString(),
                  name);
    }
    Dataset again(&db.conn);
    again.setSql(QStringLiteral("select * from Fittings where sName = :n"));
    // Bound as a parameter, the same text finds exactly the one row.
    again.setParam(QStringLiteral("n"), hostile[0]);
    again.open();
    EXPECT_EQ(again.recordCount(), 1);
    EXPECT_DOUBLE_EQ(again.value(QStringLiteral("nPrice")).toDouble(), 3.25);
}

TEST_F(DatasetTest, EditUpdatesByKeyAndCancelRestores)
{
    ds.setRecNo(1);
    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Gauze"));
    // cancel drops the pending change and shows Bandage again.
    ds.cancel();
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Bandage"));

    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Gauze"));
    ds.setValue(QStringLiteral("lEnable"), true);
    ds.post();
    // The sID condition pins the update to the row edited, and the total of 3 shows nothing was
    // inserted.
    EXPECT_EQ(count(QStringLiteral("sName = 'Gauze' and lEnable = 1 and sID = 'YP0000000002'")), 1);
    EXPECT_EQ(count(), 3);
}

TEST_F(DatasetTest, ABadValueOrAVanishedRowChangesNothing)
{
    ds.edit();
    // A currency field rejects text that is no number as soon as it is set.
    EXPECT_THROW(ds.setValue(QStringLiteral("nPrice"), QStringLiteral("abc")), DbError);
    ds.cancel();

    // The row goes from the table only; the list still shows it.
    db.conn.exec(QStringLiteral("delete from Fittings where sID = 'YP0000000001'"));
    ds.first();
    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Ghost"));
    // The update finds no row by its key and throws, so the record stays in Edit with its change.
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DatasetState::Edit);  // still editable, nothing written
    ds.cancel();
    // Deleting the vanished row throws too, and the list keeps all three rows.
    EXPECT_THROW(ds.remove(), DbError);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(count(), 2);
}

TEST_F(DatasetTest, InsertCancelAndDelete)
{
    ds.setRecNo(1);
    // The new record takes row 1 and Bandage moves to row 2 until the cancel.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Bandage"));
    // Removing Bandage leaves the cursor on the row after it, Cotton.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Cotton"));
    EXPECT_EQ(count(), 2);
}

TEST_F(DatasetTest, BeforeEventsCanAbortSilently)
{
    int afterPosts = 0;
    // Dataset::abort() stops the delete with no exception reaching the caller, unlike the DbError
    // thrown from beforePost.
    ds.events().beforeDelete = [](Dataset&) { Dataset::abort(); };
    ds.events().beforePost = [](Dataset& d) {
        if (d.value(QStringLiteral("sName")).toString().isEmpty())
            throw DbError(QStringLiteral("name required"));
    };
    ds.events().afterPost = [&](Dataset&) { ++afterPosts; };
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 3);
    ds.append();
    // The appended record has no name, so beforePost throws and nothing is written.
    EXPECT_THROW(ds.post(), DbError);
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Zinc"));
    ds.post();
    // afterPost ran once: neither the aborted delete nor the failed post reached it.
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(count(), 4);
}

TEST_F(DatasetTest, ARecordWhoseDefaultsFailIsNeverLeftPending)
{
    // Throwing from afterInsert takes the new record away again.
    ds.events().afterInsert = [](Dataset&) { throw DbError(QStringLiteral("no key")); };
    ds.setRecNo(1);
    EXPECT_THROW(ds.append(), DbError);
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    // The cursor ends on row 2, the last of the three rows, not on row 1 where it stood.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(count(), 3);
}

// A listener that posts the record as it hears of it (a view committing a
// cell editor into another row does) stores it with its defaults, on
// insert and on append alike.
TEST_F(DatasetTest, ANewRecordIsNeverPostedBeforeItHasItsDefaults)
{
    int drawn = 0;
    // Each new record gets a distinct sID, YP0000000091 then YP0000000092, as the unique index
    // needs.
    ds.events().afterInsert = [&drawn](Dataset& d) {
        d.setValue(QStringLiteral("sID"), QStringLiteral("YP000000009%1").arg(++drawn));
        d.setValue(QStringLiteral("sName"), QStringLiteral("Zinc"));
    };
    const auto postAtOnce = [this] {
        if (ds.state() == DatasetState::Insert)
            ds.post();
    };
    // Both listeners post at once while a record is pending, which would store a null sID were the
    // defaults not yet set.
    QObject::connect(&ds, &Dataset::rowInserted, &ds, postAtOnce);
    QObject::connect(&ds, &Dataset::currentChanged, &ds, postAtOnce);
    ds.setRecNo(1);
    EXPECT_NO_THROW(ds.insert());
    EXPECT_NO_THROW(ds.append());
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    // No row was stored without the sID set in afterInsert, and both new rows carry the name.
    EXPECT_EQ(count(QStringLiteral("sID is null")), 0);
    EXPECT_EQ(count(QStringLiteral("sName = 'Zinc'")), 2);
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST_F(DatasetTest, ClientFilterAndRequeryKeepTheRecord)
{
    // Aspirin and Cotton are enabled; Bandage is not.
    ds.setFilter([](const RecordView& r) { return r.value(QStringLiteral("lEnable")).toBool(); });
    EXPECT_EQ(ds.recordCount(), 2);
    ds.last();
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Cotton"));
    db.conn.exec(QStringLiteral("update Fittings set sName = 'Cotton wool' where sID = 'YP0000000003'"));
    db.conn.exec(QStringLiteral("insert into Fittings (sID, sName, lEnable) values ('YP0', 'Aaa', 1)"));
    // The new enabled row brings the filtered count to 3, and the cursor stays on the same record,
    // now renamed.
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Cotton wool"));
    ds.clearFilter();
    // Without the filter Bandage returns, four rows in all.
    EXPECT_EQ(ds.recordCount(), 4);
}

// Another program holds the database while a list is read again: the read
// fails and says why, and the rows read before stay as they were, every one
// readable, read whole or in pages (the pages read before); once the lock
// goes the list reads again.
TEST_F(DatasetTest, ARequeryThatCannotReadKeepsTheRowsItHad)
{
    db.conn.exec(QStringLiteral("PRAGMA busy_timeout = 0"));  // fail at once rather than wait
    // A second connection to the same database holds the lock.
    Connection other;
    other.setConnectionString(db.conn.connectionString());
    other.open();
    // The same checks run on the list read whole, then in pages of two.
    for (const int pageRows : {0, 2}) {
        SCOPED_TRACE(pageRows);
        ds.close();
        ds.setPageRows(pageRows);
        ds.open();
        // last reads the final page too, so every row is in memory before the lock.
        ds.last();
        const auto names = [&] {
            QStringList seen;
            for (int row = 0; row < ds.recordCount(); ++row)
                seen << ds.valueAt(row, ds.fieldIndex(QStringLiteral("sName"))).toString();
            return seen;
        };
        ASSERT_EQ(names(), (QStringList{"Aspirin", "Bandage", "Cotton"}));  // every page read before the lock
        int resets = 0;
        // Counts how often the list lays out its rows anew.
        const QMetaObject::Connection heard = QObject::connect(&ds, &Dataset::layoutReset, &ds, [&] { ++resets; });

        // With the other connection's exclusive transaction and no busy wait, the requery's read
        // fails at once.
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_THROW(ds.requery(), DbError);
        // A failed requery resets nothing: the count, the cursor and every name stay as they were.
        EXPECT_EQ(resets, 0);
        ASSERT_EQ(ds.recordCount(), 3);
        EXPECT_EQ(ds.recNo(), 2);
        EXPECT_EQ(names(), (QStringList{"Aspirin", "Bandage", "Cotton"}));
        other.exec(QStringLiteral("ROLLBACK"));
        {
            // Another list reads meanwhile, into memory of its own.
            Dataset bills(&db.conn);
            // The literal holds a doubled quote; reading this list must leave ds's names
            // unchanged.
            bills.setSql(QStringLiteral("select sID, 'another list''s text' as sText from CBill"));
            bills.open();
            EXPECT_EQ(names(), (QStringList{"Aspirin", "Bandage", "Cotton"}));
        }

        db.conn.exec(QStringLiteral("update Fittings set sName = 'Cotton wool' where sID = 'YP0000000003'"));
        ds.requery();
        // The successful requery resets the layout once and shows the renamed row.
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Cotton wool"));
        // Restores the name so the next pass starts from the same three rows.
        db.conn.exec(QStringLiteral("update Fittings set sName = 'Cotton' where sID = 'YP0000000003'"));
        QObject::disconnect(heard);
    }
}

// Large results are stored in blocks of growing size: every value must come
// back where it was read, across block and text-chunk boundaries, after a
// requery that reuses the pooled blocks too; the memory they hold is at
// least the bytes of their values.
TEST(DatasetLargeResult, EveryValueComesBackAcrossBlocks)
{
    TestDb db{""};
    Dataset ds{&db.conn};
    // 70000 rows: i, its text, half of it, and nSome, null on every seventh row.
    ds.setSql(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 69999)"
        " select i, 'row ' || i as sText, i * 0.5 as nHalf, case when i % 7 = 0 then null else i end as nSome"
        " from n"));
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            ds.open();
        else
            ds.requery();
        // The second pass runs after requery, which must give the same 70000 rows.
        ASSERT_EQ(ds.recordCount(), 70000);
        // The first and last rows and rows on either side of three positions the test picks.
        for (int row : {0, 1, 1023, 1024, 1025, 33791, 33792, 33793, 66560, 69999}) {
            EXPECT_EQ(ds.valueAt(row, 0).toLongLong(), row);
            EXPECT_EQ(ds.valueAt(row, 1).toString(), QStringLiteral("row %1").arg(row));
            EXPECT_DOUBLE_EQ(ds.valueAt(row, 2).toDouble(), row * 0.5);
            EXPECT_EQ(var::isNull(ds.valueAt(row, 3)), row % 7 == 0) << row;
        }
    }
    std::size_t textBytes = 0;
    for (int row = 0; row < 70000; ++row)
        textBytes += std::size_t(QStringLiteral("row %1").arg(row).size());
    const RowStore::Footprint footprint = ds.footprint();
    // 70000 * 16 matches i and nHalf at 8 bytes each per row, 60000 * 8 the nSome values left
    // after the 10000 nulls where i % 7 == 0, and textBytes the texts as QString::size counts
    // them.
    EXPECT_EQ(footprint.values, 70000 * 16 + 60000 * 8 + textBytes);
    // Held memory must cover the values plus one Cell for each of the four columns of every row.
    EXPECT_GE(footprint.held, footprint.values + 70000 * 4 * sizeof(RowStore::Cell));
}

TEST_F(DatasetTest, ExpressionColumnsAreReadOnly)
{
    Dataset q(&db.conn);
    // nDouble is computed, so it has no column to write to.
    q.setSql(QStringLiteral("select sID, nPrice * 2 as nDouble from Fittings"));
    q.open();
    q.edit();
    // Setting it throws even while editing.
    EXPECT_THROW(q.setValue(QStringLiteral("nDouble"), 4), DbError);
}

TEST_F(DatasetTest, EditsOfDifferentColumnsAndKeysEachWriteTheirOwn)
{
    // No primary key: rows are found by sID, the first one by "Is Null".
    Dataset loose(&db.conn);
    // Ordered by nQty, rows 0, 1 and 2 are the null sID, A and B.
    loose.setSql(QStringLiteral("select sID, sName, nQty from Loose order by nQty"));
    loose.open();
    const struct {
        int row;
        const char* field;
        QVariant value;
    } edits[] = {
        {0, "sName", QStringLiteral("nothing")}, {1, "sName", QStringLiteral("alpha")}, {2, "nQty", 30},
        {1, "nQty", 20},  {2, "sName", QStringLiteral("beta")},  {0, "nQty", 10.0},
    };
    // Each edit changes one column of one row and posts at once; the table must show each change
    // on its own row only.
    for (const auto& e : edits) {
        loose.setRecNo(e.row);
        loose.edit();
        loose.setValue(QLatin1String(e.field), e.value);
        loose.post();
    }
    const auto rows = [&] {
        return db.conn
            .scalar(QStringLiteral("select group_concat(coalesce(sID, '-') || ':' || sName || ':' || nQty, ' ')"
                                   " from (select * from Loose order by rowid)"))
            .toString()
            .toStdString();
    };
    // Each row holds its own edits, the null sID shown as '-', and the 10.0 given for nQty reads
    // back as 10.
    EXPECT_EQ(rows(), "-:nothing:10 A:alpha:20 B:beta:30");

    loose.first();
    loose.remove();  // by "sID Is Null"
    loose.remove();  // by "sID = 'A'"
    EXPECT_EQ(rows(), "B:beta:30");

    // The same amount given in another form is no change: nothing is written
    // (were it written, the vanished row would make the post fail).
    loose.close();
    loose.open();
    // After reopening, the one row left is B with nQty 30, and it is then deleted behind the
    // list's back.
    db.conn.exec(QStringLiteral("delete from Loose"));
    loose.edit();
    // 30.0 equals the stored 30, so post writes nothing and cannot fail on the missing row.
    loose.setValue(QStringLiteral("nQty"), 30.0);
    EXPECT_NO_THROW(loose.post());
}

TEST_F(DatasetTest, ValuesOfEveryTypeAreWrittenInTheirFieldsKind)
{
    const struct {
        const char* field;
        QVariant value;
        const char* stored;  // typeof:value in the database
    } cases[] = {
        {"sName", QStringLiteral("Gauze"), "text:Gauze"},
        {"sName", QString(), "text:"},
        {"sName", QVariant(), "null:"},
        {"sName", var::null(), "null:"},
        {"nPrice", 2.5, "real:2.5"},
        {"nPrice", qlonglong(3), "integer:3"},
        {"nPrice", QStringLiteral(" 4.25 "), "real:4.25"},
        {"nPrice", QVariant(QMetaType::fromType<double>()), "null:"},
        {"lEnable", true, "integer:1"},
        {"lEnable", 0, "integer:0"},
        {"lEnable", 2.5, "integer:1"},
    };
    // n makes each sID unique, so the unique index never rejects a case.
    int n = 0;
    // An empty QString is stored as empty text while both null forms store null; a padded text
    // price is stored as real, and a nonzero number in a boolean field as 1.
    for (const auto& c : cases) {
        const QString id = QStringLiteral("YP7") + QString::number(++n);
        ds.append();
        ds.setValue(QStringLiteral("sID"), id);
        ds.setValue(QLatin1String(c.field), c.value);
        ds.post();
        const QString column = QLatin1String(c.field);
        // typeof shows how the value was stored; coalesce turns a null value into empty text so
        // the result still reads 'null:'.
        const QString stored = db.conn
                                   .scalar(QStringLiteral("select typeof(%1) || ':' || coalesce(%1, '') from Fittings"
                                                          " where sID = :id").arg(column),
                                           {{"id", id}})
                                   .toString();
        EXPECT_EQ(stored.toStdString(), c.stored) << c.field << " case " << n;
    }
}

TEST_F(DatasetTest, KeyFieldsSetAfterAPostFindTheNextRow)
{
    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Aspirin 100"));
    // The first post finds its row by the default key.
    ds.post();
    // A key naming no field makes the next post throw.
    ds.setKeyFields({QStringLiteral("sNoSuchField")});
    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Aspirin 200"));
    EXPECT_THROW(ds.post(), DbError);
    ds.cancel();
    // With sID as the key, the post finds Aspirin again.
    ds.setKeyFields({QStringLiteral("sID")});
    ds.edit();
    ds.setValue(QStringLiteral("sName"), QStringLiteral("Aspirin 300"));
    ds.post();
    EXPECT_EQ(count(QStringLiteral("sName = 'Aspirin 300' and sID = 'YP0000000001'")), 1);
}

TEST_F(DatasetTest, AListenerConnectedAfterBulkPostingHearsEveryChange)
{
    // These posts happen before any listener is connected.
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("sID"), QStringLiteral("YP8") + QString::number(i));
        ds.post();
    }
    QStringList heard;
    QObject::connect(&ds, &Dataset::stateChanged, &ds, [&](DatasetState) { heard << QStringLiteral("state"); });
    QObject::connect(&ds, &Dataset::rowInserted, &ds, [&](int) { heard << QStringLiteral("inserted"); });
    QObject::connect(&ds, &Dataset::valueChanged, &ds, [&](int) { heard << QStringLiteral("value"); });
    QObject::connect(&ds, &Dataset::rowChanged, &ds, [&](int) { heard << QStringLiteral("row"); });
    ds.append();
    ds.setValue(QStringLiteral("sID"), QStringLiteral("YP83"));
    ds.post();
    // The listener connected late hears this full sequence for one append, one set and one post.
    EXPECT_EQ(heard.join(u' ').toStdString(), "state inserted value row state row");
    EXPECT_EQ(count(QStringLiteral("sID like 'YP8%'")), 4);
}

/// Bills with their lines as a detail following them, both open.
struct MasterDetailTest : DatasetTest {
    Dataset bills{&db.conn};
    Dataset lines{&db.conn};
    void SetUp() override
    {
        bills.setSql(QStringLiteral("select * from CBill order by sID"));
        lines.setSql(QStringLiteral("select * from CList where sBillID = :sID order by nID"));
        // lines takes its :sID parameter from the current bill.
        lines.setMaster(&bills);
        bills.open();
        lines.open();
    }
};

TEST_F(MasterDetailTest, DetailFollowsItsMaster)
{
    // B1 has lines l1 and l2.
    EXPECT_EQ(lines.recordCount(), 2);
    bills.next();
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.value(QStringLiteral("sName")).toString(), QStringLiteral("l3"));
    lines.append();
    lines.setValue(QStringLiteral("sBillID"), QStringLiteral("B2"));
    lines.setValue(QStringLiteral("sName"), QStringLiteral("l4"));
    bills.first();  // moving the master posts the pending line first
    EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from CList where sBillID = 'B2'")).toInt(), 2);
    // Back on B1, its two lines show again; the count above shows B2 now holds l3 and l4.
    EXPECT_EQ(lines.recordCount(), 2);
}

TEST_F(MasterDetailTest, ADetailThatCannotFollowSaysWhyAndKeepsItsRows)
{
    QStringList reported;
    // Errors raised while the detail follows go to this reporter instead of out of the slot.
    setDataErrorReporter([&](const QString& message) { reported << message; });
    // Dropping CList makes the detail's next read fail.
    db.conn.exec(QStringLiteral("drop table CList"));
    EXPECT_NO_THROW(bills.next());  // the follow runs in a slot: nothing may leave it
    setDataErrorReporter({});
    // One report, naming the missing table.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("CList"))) << reported[0].toStdString();
    EXPECT_EQ(bills.recNo(), 1);
    // The master still moved; the detail keeps B1's two lines.
    EXPECT_EQ(lines.recordCount(), 2);
}
