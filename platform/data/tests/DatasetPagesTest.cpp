// A list read in pages must behave as the same list read whole: every
// operation below runs on both, and the rows, the cursor and the table
// must come out the same.
#include "TestDb.h"

#include "Dataset.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <functional>

using clinictest::TestDb;
using namespace platform;

namespace {

// Seven of the eight Bills rows have sUseage 'out', so the list openList opens holds seven rows,
// B08 down to B01 without B03; Loose has no key column at all.
const char* kSchema = R"(
create table Bills (nID integer primary key autoincrement, sID text collate nocase unique,
  sName text, nMoney currency, sUseage text);
insert into Bills (sID, sName, nMoney, sUseage) values
  ('B01', 'one', 1, 'out'), ('B02', 'two', 2, 'out'), ('B03', 'three', 3, 'in'),
  ('B04', 'four', 4, 'out'), ('B05', 'five', 5, 'out'), ('B06', 'six', 6, 'out'),
  ('B07', 'seven', 7, 'out'), ('B08', 'eight', 8, 'out');
create table Loose (sCode text, sName text);
insert into Loose values ('A', 'a'), ('B', 'b'), ('C', 'c');
)";

// Descending, so the SELECT's order is not the key's.
const QString kSql = QStringLiteral("Select * From Bills Where sUseage=:sUseage Order By sID Desc");

// Opens the shared list; the tests pass 0 pageRows for the list read whole and a positive count
// for pages of that many rows.
void openList(Dataset& ds, int pageRows)
{
    ds.setSql(kSql);
    ds.setParam(QStringLiteral("sUseage"), QStringLiteral("out"));
    ds.setPageRows(pageRows);
    ds.open();
}

/// Every row as text, read through positions (reading every page).
QStringList rows(const Dataset& ds)
{
    QStringList out;
    for (int p = 0; p < ds.recordCount(); ++p) {
        QStringList cells;
        for (int f = 0; f < ds.fieldCount(); ++f)
            cells << var::toText(ds.valueAt(p, f));
        // Cells are joined with '|', so each row compares as one string and a mismatch shows the
        // whole row.
        out << cells.join(u'|');
    }
    return out;
}

QStringList table(TestDb& db)
{
    // Reads the stored table in nID order with a Dataset of its own, so the comparison sees what
    // each list wrote, whatever its paging or cursor.
    Dataset all(&db.conn);
    all.setSql(QStringLiteral("Select * From Bills Order By nID"));
    all.open();
    return rows(all);
}

// One named operation, run once on each of the two lists.
struct Step {
    const char* name;
    std::function<void(Dataset&)> run;
};

}  // namespace

TEST(DatasetPages, OpeningReadsTheKeysAloneAndTheLastPageOnDemand)
{
    TestDb db{kSchema};
    Dataset ds(&db.conn);
    // With pages of two, the seven rows fall into pages {0,1}, {2,3}, {4,5} and {6}; opening reads
    // only the keys, so all seven are unread.
    openList(ds, 2);
    EXPECT_EQ(ds.recordCount(), 7);
    EXPECT_EQ(ds.unreadCount(), 7);
    ds.last();
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("one"));
    EXPECT_EQ(ds.unreadCount(), 6);  // the last page holds the last row alone
    EXPECT_TRUE(ds.eof());
    // prior lands on row 5, B02, in page {4,5}; reading that page leaves 6 − 2 = 4 unread.
    ds.prior();
    EXPECT_EQ(ds.value(QStringLiteral("sID")).toString(), QStringLiteral("B02"));
    EXPECT_EQ(ds.unreadCount(), 4);
}

TEST(DatasetPages, EveryOperationEndsAsOnTheListReadWhole)
{
    // Each step runs on a fresh pair of databases, so one step's writes never reach the next.
    const std::vector<Step> steps = {
        {"nothing", [](Dataset&) {}},
        {"append at the end", [](Dataset& ds) {
             ds.last();
             ds.append();
             ds.setValue(QStringLiteral("sID"), QStringLiteral("B00"));
             ds.setValue(QStringLiteral("sUseage"), QStringLiteral("out"));
             ds.post();
         }},
        {"insert between rows not read", [](Dataset& ds) {
             // Row 3 is B05, whose page has not been read when the insert lands there.
             ds.setRecNo(3);
             ds.insert();
             ds.setValue(QStringLiteral("sID"), QStringLiteral("B045"));
             ds.post();
         }},
        {"edit a row not read", [](Dataset& ds) {
             ds.setRecNo(4);
             ds.edit();
             ds.setValue(QStringLiteral("nMoney"), 40);
             ds.post();
         }},
        {"delete a row not read", [](Dataset& ds) {
             ds.setRecNo(2);
             ds.remove();
         }},
        {"cancel an insert", [](Dataset& ds) {
             ds.setRecNo(5);
             ds.insert();
             ds.cancel();
         }},
        {"locate a field not the key", [](Dataset& ds) {
             // The true flag lets 'TWO' match the stored 'two'.
             EXPECT_TRUE(ds.locate(QStringLiteral("sName"), {QStringLiteral("TWO")}, true));
         }},
        {"locate while editing", [](Dataset& ds) {
             ds.edit();
             ds.setValue(QStringLiteral("sName"), QStringLiteral("edited"));
             EXPECT_TRUE(ds.locate(QStringLiteral("sID"), QStringLiteral("B04")));
         }},
        {"filter, then no filter", [](Dataset& ds) {
             // Money above 4 keeps B08, B07, B06 and B05, the four rows counted next.
             ds.setFilter([](const RecordView& r) { return r.value(QStringLiteral("nMoney")).toDouble() > 4; });
             EXPECT_EQ(ds.recordCount(), 4);
             ds.last();
             ds.clearFilter();
         }},
        {"requery on a row in the middle", [](Dataset& ds) {
             ds.setRecNo(4);
             ds.requery();
         }},
        {"delete everything from the end", [](Dataset& ds) {
             ds.last();
             // Each remove deletes the current row, starting from the last, until the list is
             // empty; the stored tables must then match too.
             while (!ds.isEmpty())
                 ds.remove();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        TestDb wholeDb{kSchema};
        TestDb pagedDb{kSchema};
        Dataset whole(&wholeDb.conn);
        Dataset paged(&pagedDb.conn);
        // The whole list and the paged list run the same step from the same starting rows.
        openList(whole, 0);
        openList(paged, 2);
        step.run(whole);
        step.run(paged);
        // The cursor, its flags, the edit state, the rows read through positions and the stored
        // table must all agree.
        EXPECT_EQ(paged.recNo(), whole.recNo());
        EXPECT_EQ(paged.bof(), whole.bof());
        EXPECT_EQ(paged.eof(), whole.eof());
        EXPECT_EQ(paged.state(), whole.state());
        EXPECT_EQ(rows(paged), rows(whole));
        EXPECT_EQ(table(pagedDb), table(wholeDb));
    }
}

TEST(DatasetPages, RequeryComesBackToTheSameKeyWithoutReadingEveryRow)
{
    TestDb db{kSchema};
    Dataset ds(&db.conn);
    openList(ds, 2);
    // Row 5 is B02; its nID is kept to check that requery comes back to the same key.
    ds.setRecNo(5);
    const QVariant key = ds.value(QStringLiteral("nID"));
    // B99 sorts first in the descending list, so after the requery B02 moves from row 5 to row 6
    // of eight.
    db.conn.exec(QStringLiteral("Insert Into Bills (sID, sUseage) Values ('B99', 'out')"));
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 8);
    EXPECT_EQ(ds.recNo(), 6);
    EXPECT_EQ(ds.value(QStringLiteral("nID")), key);
    // Eight rows make four pages of two; at least five unread shows the requery read only around
    // the key, not the whole list.
    EXPECT_GE(ds.unreadCount(), 5);
}

TEST(DatasetPages, RowsWrittenElsewhereBeforeTheirPageIsReadShiftNothing)
{
    TestDb db{kSchema};
    Dataset ds(&db.conn);
    openList(ds, 2);
    // Both writes come after open, when only the keys are held: B065 is not among them, and B05's
    // key stays behind.
    db.conn.exec(QStringLiteral("Insert Into Bills (sID, sName, sUseage) Values ('B065', 'new', 'out')"));
    db.conn.exec(QStringLiteral("Delete From Bills Where sID='B05'"));
    // B08 B07 B06 | B05 (gone) | B04 B02 B01: the rows keep their places.
    ds.setRecNo(4);
    EXPECT_EQ(ds.value(QStringLiteral("sID")).toString(), QStringLiteral("B04"));
    ds.setRecNo(3);
    EXPECT_EQ(ds.recordCount(), 7);
    EXPECT_TRUE(var::isNull(ds.value(QStringLiteral("sName"))));  // gone: its key alone
    EXPECT_FALSE(var::isNull(ds.value(QStringLiteral("nID"))));
    ds.setRecNo(2);
    EXPECT_EQ(ds.value(QStringLiteral("sID")).toString(), QStringLiteral("B06"));
    // Reading every row at once finds each row by its key all the same.
    ds.setFilter([](const RecordView&) { return true; });
    // A filter has to test every row, so setting one reads all the pages.
    EXPECT_EQ(ds.unreadCount(), 0);
    QStringList numbers;
    for (int p = 0; p < ds.recordCount(); ++p)
        numbers << var::toText(ds.valueAt(p, ds.fieldIndex(QStringLiteral("sID"))));
    // The vanished B05 shows its sID as empty text, its place kept between B06 and B04.
    EXPECT_EQ(numbers, QStringList({"B08", "B07", "B06", "", "B04", "B02", "B01"}));
}

TEST(DatasetPages, ListsWithoutAOneColumnKeyAreReadWhole)
{
    TestDb db{kSchema};
    Dataset ds(&db.conn);
    ds.setSql(QStringLiteral("Select * From Loose Order By sCode"));
    ds.setPageRows(2);
    ds.open();
    // Loose has no key column, so no pages are used and the three rows are read at open.
    EXPECT_EQ(ds.unreadCount(), 0);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.last();
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("c"));
}

TEST(DatasetPages, HoldsTheRowsLookedAtAlone)
{
    TestDb db{kSchema};
    // Adds 12000 'out' rows whose sIDs start with 'C', so they sort before B08 in the descending
    // list and the last row is still B01.
    db.conn.exec(QStringLiteral(
        "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 12000) "
        "Insert Into Bills (sID, sName, nMoney, sUseage) "
        "Select 'C' || substr('00000' || i, -5), 'a long enough name of a bill ' || i, i, 'out' From n"));
    Dataset whole(&db.conn);
    Dataset paged(&db.conn);
    openList(whole, 0);
    openList(paged, 100);
    whole.last();
    paged.last();
    EXPECT_EQ(paged.value(QStringLiteral("sID")), whole.value(QStringLiteral("sID")));
    // After last, the paged list holds the keys and the page near the end; its values must take
    // under a tenth of what the whole list holds.
    EXPECT_LT(paged.footprint().values * 10, whole.footprint().values);
    // A forward scan reads on in longer pages, then every row at once.
    EXPECT_EQ(rows(paged), rows(whole));
    EXPECT_EQ(paged.unreadCount(), 0);
}
