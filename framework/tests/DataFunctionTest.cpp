/*
 * Exercises the dataset helpers on a two-row Items table provided by OneTableTest. The helpers
 * cover field look-up and properties, reading and writing field values with fallbacks, defaults by
 * field kind and record clearing, opening queries and reading first-row results, and two variant
 * helpers. The fixture opens the dataset ordered by sID. The first row, A01, has every column set;
 * the last row, A02, is null except sID and nIndex, and tests move to it to reach the null paths.
 * Failures are checked either as KtError messages that carry a bracketed routine tag and the SQL,
 * or as one box through the fixture's dialogs.
 */
#include "OneTableTest.h"
#include "QStringPrinter.h"

#include "KtError.h"
#include "Kt_DataFunction.h"

#include "Dataset.h"
#include "Variants.h"

#include <gtest/gtest.h>

using namespace framework;
using platform::Dataset;
using platform::DatasetState;
using platform::FieldKind;

namespace {

// nIndex is set on both rows, so ClearRecord's skip list has a value to keep.
const char* kSchema = R"(
create table Items (nID integer primary key autoincrement, sID text collate nocase unique,
  sName text collate nocase, nPrice real, nCount integer, lEnable boolean, dCreate datetime,
  dDay date, sComment longtext, nIndex integer);
insert into Items (sID, sName, nPrice, nCount, lEnable, dCreate, dDay, sComment, nIndex) values
  ('A01', 'Aspirin', 1.5, 3, 1, '2024-03-01 08:30:00', '2024-03-01', 'first', 7),
  ('A02', null, null, null, null, null, null, null, 8);
)";

// sID is named as the key column, and the SQL's ordering puts A01 first.
struct DataFunctionTest : OneTableTest {
    DataFunctionTest() : OneTableTest(kSchema, "Items", "sID", "Qry_Items", "Select * From Items Order By sID") {}

    void SetUp() override { ds.open(); }
};

}  // namespace

TEST_F(DataFunctionTest, GetFieldNoAndSetFieldProperty)
{
    // Look-up ignores case; sName is index 2 after nID and sID. Any missing piece gives -1: no
    // such field, an empty name, a null dataset, or a dataset never opened.
    EXPECT_EQ(GetFieldNo(&ds, QStringLiteral("SNAME")), 2);
    EXPECT_EQ(GetFieldNo(&ds, QStringLiteral("missing")), -1);
    EXPECT_EQ(GetFieldNo(&ds, QString()), -1);
    EXPECT_EQ(GetFieldNo(nullptr, QStringLiteral("sName")), -1);
    Dataset closed(&db.conn);
    closed.setSql(QStringLiteral("Select * From Items"));
    EXPECT_EQ(GetFieldNo(&closed, QStringLiteral("sName")), -1);

    // A reference, so the checks below see the changes made through SetFieldProperty.
    const platform::Field& name = ds.field(2);
    const int width = name.displayWidth;
    // A width of -1 leaves the width unchanged.
    EXPECT_TRUE(SetFieldProperty(&ds, QStringLiteral("sName"), QStringLiteral("名称"), -1, false, true));
    EXPECT_EQ(name.displayLabel, QStringLiteral("名称"));
    EXPECT_EQ(name.displayWidth, width);
    EXPECT_FALSE(name.visible);
    EXPECT_TRUE(name.readOnly);
    EXPECT_TRUE(SetFieldProperty(&ds, QStringLiteral("sName"), QString(), 30, true, false));
    EXPECT_EQ(name.displayLabel, QStringLiteral("名称"));  // an empty label keeps the old one
    EXPECT_EQ(name.displayWidth, 30);
    EXPECT_TRUE(name.visible);
    EXPECT_FALSE(SetFieldProperty(&ds, QStringLiteral("missing"), QStringLiteral("x"), 1, true, true));
}

TEST_F(DataFunctionTest, GetFieldValueFallsBackToTheDefault)
{
    EXPECT_EQ(GetFieldValue(&ds, QStringLiteral("sName"), QStringLiteral("-")).toString(),
              QStringLiteral("Aspirin"));
    EXPECT_EQ(GetFieldValue(&ds, QStringLiteral("missing"), QStringLiteral("-")).toString(),
              QStringLiteral("-"));
    EXPECT_EQ(GetFieldValue(&ds, QString(), 5).toInt(), 5);
    EXPECT_EQ(GetFieldValue(nullptr, QStringLiteral("sName"), 5).toInt(), 5);
    ds.last();
    // The last row's nulls give the default, as an empty result set does below; none of these
    // cases shows a box.
    EXPECT_EQ(GetFieldValue(&ds, QStringLiteral("nPrice"), 0).toInt(), 0);  // Null
    EXPECT_EQ(GetFieldValue(&ds, QStringLiteral("sName"), QStringLiteral("-")).toString(),
              QStringLiteral("-"));

    Dataset none(&db.conn);
    none.setSql(QStringLiteral("Select * From Items Where 1=0"));
    none.open();
    EXPECT_EQ(GetFieldValue(&none, QStringLiteral("sName"), QStringLiteral("-")).toString(),
              QStringLiteral("-"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DataFunctionTest, SetFieldValueEditsOnlyWhenAllowed)
{
    // With false the dataset is not put into edit, so it stays in Browse and keeps its value. A
    // missing field is refused the same way.
    EXPECT_FALSE(SetFieldValue(&ds, QStringLiteral("sName"), QStringLiteral("X"), false));
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("Aspirin"));

    EXPECT_FALSE(SetFieldValue(&ds, QStringLiteral("missing"), QStringLiteral("X"), true));
    EXPECT_EQ(ds.state(), DatasetState::Browse);

    // With true the record goes into Edit; post writes the value back to the table.
    ASSERT_TRUE(SetFieldValue(&ds, QStringLiteral("sName"), QStringLiteral("Aspirin 2"), true));
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    ds.post();
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("A01")).toString(), QStringLiteral("Aspirin 2"));

    Dataset none(&db.conn);
    none.setSql(QStringLiteral("Select * From Items Where 1=0"));
    none.open();
    EXPECT_FALSE(SetFieldValue(&none, QStringLiteral("sName"), QStringLiteral("X"), true));
}

// A memo field stores both Null and an empty string as one CRLF. Non-empty text is stored
// verbatim, spaces included.
TEST_F(DataFunctionTest, SetFieldValueKeepsOneEmptyLineInAMemo)
{
    ASSERT_TRUE(SetFieldValue(&ds, QStringLiteral("sComment"), platform::var::null(), true));
    ds.post();
    EXPECT_EQ(stored(QStringLiteral("sComment"), QStringLiteral("A01")).toString(), QStringLiteral("\r\n"));

    ASSERT_TRUE(SetFieldValue(&ds, QStringLiteral("sComment"), QString(QLatin1String("")), true));
    ds.post();
    EXPECT_EQ(stored(QStringLiteral("sComment"), QStringLiteral("A01")).toString(), QStringLiteral("\r\n"));

    ASSERT_TRUE(SetFieldValue(&ds, QStringLiteral("sComment"), QStringLiteral(" two\nlines "), true));
    ds.post();
    EXPECT_EQ(stored(QStringLiteral("sComment"), QStringLiteral("A01")).toString(), QStringLiteral(" two\nlines "));

    // A plain text field takes Null as Null.
    ASSERT_TRUE(SetFieldValue(&ds, QStringLiteral("sName"), platform::var::null(), true));
    ds.post();
    EXPECT_TRUE(platform::var::isNull(stored(QStringLiteral("sName"), QStringLiteral("A01"))));
}

TEST_F(DataFunctionTest, SetFieldValueReportsAFailedEdit)
{
    // A read-only dataset makes the edit fail. The box text is the fixed sentence, a CR, then the
    // reason, and the details start with the routine's tag.
    ds.setReadOnly(true);
    dialogs.expectMessage();
    EXPECT_FALSE(SetFieldValue(&ds, QStringLiteral("sName"), QStringLiteral("X"), true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("写字段值出错了！\r")));
    EXPECT_GT(dialogs.messages()[0].size(), QStringLiteral("写字段值出错了！\r").size());
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[SetFieldValue]")));
}

TEST(GetDefaultFieldValue, ByKind)
{
    auto fieldOf = [](FieldKind kind) {
        platform::Field f;
        f.kind = kind;
        return f;
    };
    // Text and memo kinds give an empty string, numeric kinds give zero, and Boolean gives false.
    // DateTime gives the current time, so it is checked between two clock readings, and Blob gives
    // Null.
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::String)), QVariant(QString(QLatin1String(""))));
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::Memo)), QVariant(QString(QLatin1String(""))));
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::Integer)).toInt(), 0);
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::Currency)).toDouble(), 0.0);
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::Boolean)), QVariant(false));
    EXPECT_EQ(GetDefaultFieldValue(fieldOf(FieldKind::Date)), QVariant(-700000));
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = GetDefaultFieldValue(fieldOf(FieldKind::DateTime)).toDateTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
    EXPECT_TRUE(platform::var::isNull(GetDefaultFieldValue(fieldOf(FieldKind::Blob))));
}

TEST_F(DataFunctionTest, ClearRecordResetsANewRecordButTheSkippedFields)
{
    // A new record with nIndex set and nCount made read-only, so both kinds of skipped field can
    // be seen.
    ds.append();
    ds.setValue(QStringLiteral("nIndex"), 99);
    ds.field(ds.fieldIndex(QStringLiteral("nCount"))).readOnly = true;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    // Skip names are matched ignoring case. Skipped and read-only fields stay untouched; every
    // other field gets its kind's default, the date field today.
    ASSERT_TRUE(ClearRecord(&ds, {QStringLiteral("nid"), QStringLiteral("NINDEX")}));
    EXPECT_EQ(ds.value(QStringLiteral("nIndex")).toInt(), 99);
    EXPECT_TRUE(platform::var::isNullOrEmpty(ds.value(QStringLiteral("nID"))));
    EXPECT_TRUE(platform::var::isNullOrEmpty(ds.value(QStringLiteral("nCount"))));  // read-only
    EXPECT_EQ(ds.value(QStringLiteral("sName")), QVariant(QString(QLatin1String(""))));
    EXPECT_EQ(ds.value(QStringLiteral("sComment")), QVariant(QString(QLatin1String(""))));
    EXPECT_EQ(ds.value(QStringLiteral("nPrice")).toDouble(), 0.0);
    EXPECT_EQ(ds.value(QStringLiteral("lEnable")).toBool(), false);
    EXPECT_GE(ds.value(QStringLiteral("dCreate")).toDateTime(), before);
    EXPECT_LE(ds.value(QStringLiteral("dCreate")).toDateTime(), QDateTime::currentDateTime());
    EXPECT_EQ(ds.value(QStringLiteral("dDay")).toDate(), QDate::currentDate());

    // Posting inserts the defaults as real values, which the count query confirms.
    ds.setValue(QStringLiteral("sID"), QStringLiteral("A09"));
    ds.post();
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from Items where sID = 'A09' and sName = '' "
                                      "and sComment = '' and nPrice = 0 and lEnable = 0")),
              1);
}

TEST_F(DataFunctionTest, ClearRecordWithOwnDefaultsPutsABrowsedRecordIntoEdit)
{
    const QDateTime fixed(QDate(2020, 1, 2), QTime(3, 4, 5));
    // The extra arguments supply the defaults, and a record being browsed is put into Edit. A memo
    // is still cleared to empty; the values for sName, nCount, lEnable and dCreate come from the
    // arguments.
    ASSERT_TRUE(ClearRecord(&ds, {}, QStringLiteral("t"), 5, true, fixed, true, false));
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("sName")).toString(), QStringLiteral("t"));
    EXPECT_EQ(ds.value(QStringLiteral("sComment")).toString(), QString());  // memos always empty
    EXPECT_EQ(ds.value(QStringLiteral("nCount")).toInt(), 5);
    EXPECT_EQ(ds.value(QStringLiteral("lEnable")).toBool(), true);
    EXPECT_EQ(ds.value(QStringLiteral("dCreate")).toDateTime(), fixed);
    ds.cancel();

    Dataset none(&db.conn);
    none.setSql(QStringLiteral("Select * From Items Where 1=0"));
    none.open();
    // An empty dataset or a null one cannot be cleared and gives false.
    EXPECT_FALSE(ClearRecord(&none, {}));
    EXPECT_FALSE(ClearRecord(nullptr, {}));
}

TEST_F(DataFunctionTest, OpenQueryKeepsAnEquivalentSqlAndRequeries)
{
    const QString original = ds.sql();
    db.conn.exec(QStringLiteral("insert into Items (sID) values ('A03')"));
    // SQL that differs only in case and surrounding whitespace counts as the same. The old text is
    // kept, but the query still runs again, so it sees the new row (3 rows).
    ASSERT_TRUE(OpenQuery(&ds, QStringLiteral("  select * from items order by sid \r\n")));
    EXPECT_EQ(ds.sql(), original);
    EXPECT_EQ(ds.recordCount(), 3);

    const QString other = QStringLiteral(" Select sID From Items Where sID > 'A01' ");
    // Different SQL replaces the old text as given, spaces included.
    ASSERT_TRUE(OpenQuery(&ds, other));
    EXPECT_EQ(ds.sql(), other);  // replaced untrimmed
    EXPECT_EQ(ds.recordCount(), 2);

    Dataset fresh(&db.conn);
    ASSERT_TRUE(OpenQuery(&fresh, QStringLiteral("Select * From Items")));
    EXPECT_TRUE(fresh.isOpen());
}

// The message is the tag, a sentence, a CR, the reason, two CRs, then the SQL. It is not flagged
// as reported, so the guard that catches it still shows it.
TEST_F(DataFunctionTest, OpenQueryRaisesWithTheSql)
{
    const QString bad = QStringLiteral("Select * From NoSuchTable");
    try {
        OpenQuery(&ds, bad);
        FAIL() << "no error";
    } catch (const KtError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[OpenQuery]打开连接出错！\r")));
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\r") + bad));
        EXPECT_FALSE(e.reported());
    }
}

TEST_F(DataFunctionTest, GetSQLResultReadsTheFirstRow)
{
    Dataset q(&db.conn);
    const QString sql = QStringLiteral("Select sName, nCount From Items Order By sID");
    // With no column named, the first column answers; a name is matched ignoring case. A missing
    // column, no rows, or SQL that is only spaces gives Null.
    EXPECT_EQ(GetSQLResult(&q, sql).toString(), QStringLiteral("Aspirin"));
    EXPECT_EQ(GetSQLResult(&q, sql, QStringLiteral("NCOUNT")).toInt(), 3);
    EXPECT_TRUE(platform::var::isNull(GetSQLResult(&q, sql, QStringLiteral("missing"))));
    EXPECT_TRUE(platform::var::isNull(
        GetSQLResult(&q, QStringLiteral("Select sName From Items Where 1=0"))));
    EXPECT_TRUE(platform::var::isNull(GetSQLResult(&q, QStringLiteral("   "))));

    // After a requery the cursor may stand anywhere; the first row still answers.
    q.last();
    EXPECT_EQ(GetSQLResult(&q, sql).toString(), QStringLiteral("Aspirin"));

    // GetSQLResultDef gives its default both for a Null value and for SQL that fails, without
    // throwing.
    EXPECT_EQ(GetSQLResultDef(&q, QStringLiteral("Select nPrice From Items Where sID='A02'"), QString(), 9)
                  .toInt(),
              9);
    EXPECT_EQ(GetSQLResultDef(&q, QStringLiteral("Select * From NoSuchTable"), QString(), 9).toInt(), 9);
}

TEST_F(DataFunctionTest, GetSQLResultRaisesWithTheSql)
{
    Dataset q(&db.conn);
    const QString bad = QStringLiteral("Select * From NoSuchTable");
    try {
        GetSQLResult(&q, bad);
        FAIL() << "no error";
    } catch (const KtError& e) {
        // The message nests OpenQuery's own tagged message after GetSQLResult's tag and the SQL.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[GetSQLResult(1)]获取指令结果出错！\r") + bad
                                           + QStringLiteral("\r[OpenQuery]")));
    }
}

TEST(VariantHelpers, VarInListAndIfNullDef)
{
    // Numbers match across types (2 matches 2.0), strings match case-sensitively, and an empty
    // list never matches. Null matches Null, but an invalid QVariant does not match Null.
    EXPECT_TRUE(VarInList(2, {QStringLiteral("x"), 2.0}));
    EXPECT_TRUE(VarInList(QStringLiteral("b"), {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(VarInList(QStringLiteral("B"), {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(VarInList(1, {}));
    EXPECT_TRUE(VarInList(platform::var::null(), {1, platform::var::null()}));
    EXPECT_FALSE(VarInList(QVariant(), {platform::var::null()}));

    // Only Null is replaced. An invalid QVariant passes through as invalid, and 0 is kept.
    EXPECT_EQ(IfNullDef(platform::var::null(), 3), QVariant(3));
    EXPECT_FALSE(IfNullDef(QVariant(), 3).isValid());
    EXPECT_EQ(IfNullDef(0, 3), QVariant(0));
}
