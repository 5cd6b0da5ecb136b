/*
 * Checks the data layer on a temporary SQLite file: how values are converted for binding, how
 * scripts are cut into statements, and, for two engine choices over the same file, how a Dataset
 * describes columns, writes rows back by key, runs scripts and transactions, and stores a broken
 * surrogate. The parameterized fixture opens its own Connection on the TestDb's file with the
 * chosen engine. Each engine test therefore starts from the same two-table schema with one row in
 * each table.
 */
#include "TestDb.h"

#include "Dataset.h"
#include "DbError.h"
#include "Dialect.h"
#include "SqlValue.h"
#include "Variants.h"

#include <QDateTime>

#include <gtest/gtest.h>

using clinictest::TestDb;
using namespace platform;

TEST(SqlValue, EveryKindGoesToSqlInOneForm)
{
    const QDate day(2024, 3, 1);
    const QDateTime morning(day, QTime(8, 30, 5));
    struct Case {
        const char* name;
        QVariant value;
        FieldKind kind;
        QVariant expected;
    };
    // Bool and int become qlonglong, and 5 in a Boolean column becomes 1. A float widens to
    // double. Dates and times become text shaped by the column: a date bound for a DateTime column
    // gains " 00:00:00", and a date-time bound for a Date column loses its time.
    const std::vector<Case> cases = {
        {"bool", true, FieldKind::Unknown, qlonglong(1)},
        {"int", 7, FieldKind::Unknown, qlonglong(7)},
        {"number in a logical column", 5, FieldKind::Boolean, qlonglong(1)},
        {"float", 1.5f, FieldKind::Unknown, 1.5},
        {"date", day, FieldKind::Unknown, QStringLiteral("2024-03-01")},
        {"date in a date-time column", day, FieldKind::DateTime, QStringLiteral("2024-03-01 00:00:00")},
        {"date-time", morning, FieldKind::Unknown, QStringLiteral("2024-03-01 08:30:05")},
        {"date-time in a date column", morning, FieldKind::Date, QStringLiteral("2024-03-01")},
        {"time", QTime(8, 30, 5), FieldKind::Unknown, QStringLiteral("08:30:05")},
        {"text", QStringLiteral("O'Brien"), FieldKind::String, QStringLiteral("O'Brien")},
        {"bytes", QByteArray("\0\1", 2), FieldKind::Blob, QByteArray("\0\1", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = toSqlValue(c.value, c.kind);
        // The type is compared first, so a right value of the wrong type, such as int 7 for
        // qlonglong 7, cannot pass on equality alone.
        EXPECT_EQ(v.metaType(), c.expected.metaType());
        EXPECT_EQ(v, c.expected);
    }
    // A Null is typed for its column, so drivers that bind by type accept it.
    EXPECT_TRUE(var::isNull(toSqlValue(var::null(), FieldKind::Float)));
    // An invalid QVariant is also treated as a Null and comes out typed double for a Float column.
    EXPECT_EQ(toSqlValue(QVariant(), FieldKind::Float).metaType(), QMetaType::fromType<double>());
    // A Null for a DateTime column is typed as text, the same form dates are sent in.
    EXPECT_EQ(toSqlValue(var::null(), FieldKind::DateTime).metaType(), QMetaType::fromType<QString>());
}

TEST(Dialect, ScriptsSplitIntoWholeStatements)
{
    // Semicolons sit inside a string default, a comment, a trigger body and a string in that body,
    // and two statements share a line. The closing comment-only line must not become a statement.
    const QString script = QStringLiteral(
        "create table T (x text default ';'); -- a note; still a note\n"
        "create trigger R after insert on T begin update T set x = 'a;b'; delete from T where 0; end;\n"
        "insert into T values (1);insert into T values (2);\n"
        "-- nothing after this\n");
    const QStringList statements = dialect::splitScript(Dialect::SQLite, script);
    ASSERT_EQ(statements.size(), 4) << statements.join(u'|').toStdString();
    // The comment after the first statement's semicolon opens the second statement, and the
    // trigger stays whole up to its final "end;".
    EXPECT_TRUE(statements[1].startsWith(QStringLiteral("-- a note")));
    EXPECT_TRUE(statements[1].endsWith(QStringLiteral("end;")));
    EXPECT_EQ(statements[3], QStringLiteral("insert into T values (2);"));

    // T-SQL batches split on GO lines, matched here in lowercase with spaces around them. The GO
    // lines are dropped, and each batch keeps its trailing newline.
    const QStringList batches = dialect::splitScript(Dialect::TSql, QStringLiteral("create table A (x int)\nGO\n"
                                                                                   "insert A values (1)\n go \n"));
    EXPECT_EQ(batches, (QStringList{QStringLiteral("create table A (x int)\n"), QStringLiteral("insert A values (1)\n")}));
}

namespace {

// DescribeColumnsAlike expects declared types such as currency, boolean, datetime and longtext as
// distinct field kinds. G1 takes nID 1, and Pairs has a two-column key.
const char* kSchema = R"(
create table Goods (nID integer primary key autoincrement, sID text not null unique, sName text,
  nPrice currency, nCount integer, lEnable boolean, dCreate datetime, sComment longtext, oPhoto blob);
create table Pairs (sA text, sB text, nValue real, primary key (sA, sB));
insert into Goods (sID, sName, nPrice, nCount, lEnable, dCreate) values ('G1', 'Gauze', 2.5, 3, 1, '2024-03-01 08:30:00');
insert into Pairs values ('a', 'b', 1);
)";

/// Both engines over one file: the Qt SQL engine must describe and write
/// exactly as the SQLite engine does, since SQL Server takes its path.
struct BothEngines : ::testing::TestWithParam<Connection::EngineChoice> {
    // Built per test, so every test gets a fresh file, and conn is a second connection on the same
    // file as db.conn.
    TestDb db{kSchema};
    Connection conn;
    void SetUp() override
    {
        conn.setConnectionString(db.conn.connectionString());
        // The engine is chosen before the connection is opened.
        conn.setEngineChoice(GetParam());
        conn.open();
    }
};

}  // namespace

// The computed nTotal must be a read-only Float. The autoincrement nID must be a key of kind
// AutoInc, and the not-null sID must be required but not a key, despite being unique.
TEST_P(BothEngines, DescribeColumnsAlike)
{
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select g.*, nPrice * nCount as nTotal, sName as sAlias from Goods g"));
    ds.open();
    struct Expected {
        const char* name;
        FieldKind kind;
        bool key;
        bool required;
        bool readOnly;
    };
    const std::vector<Expected> expected = {
        {"nID", FieldKind::AutoInc, true, false, false},   {"sID", FieldKind::String, false, true, false},
        {"sName", FieldKind::String, false, false, false}, {"nPrice", FieldKind::Currency, false, false, false},
        {"nCount", FieldKind::Integer, false, false, false}, {"lEnable", FieldKind::Boolean, false, false, false},
        {"dCreate", FieldKind::DateTime, false, false, false}, {"sComment", FieldKind::Memo, false, false, false},
        {"oPhoto", FieldKind::Blob, false, false, false},  {"nTotal", FieldKind::Float, false, false, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const int i = ds.fieldIndex(QString::fromLatin1(e.name));
        ASSERT_GE(i, 0);
        const Field& f = ds.field(i);
        EXPECT_EQ(f.kind, e.kind);
        EXPECT_EQ(f.isKey, e.key);
        EXPECT_EQ(f.required, e.required);
        EXPECT_EQ(f.readOnly, e.readOnly);
    }
    // The stored text '2024-03-01 08:30:00' must come back as a QDateTime, and the stored 1 as
    // bool true.
    EXPECT_EQ(ds.value(QStringLiteral("dCreate")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    EXPECT_EQ(ds.value(QStringLiteral("lEnable")), QVariant(true));
}

TEST_P(BothEngines, WriteBackInsertsUpdatesAndDeletesByKey)
{
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from Goods order by nID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("sID"), QStringLiteral("G2"));
    // A QDate given for a DateTime column is stored as "2024-05-06 00:00:00", as toSqlValue
    // converts it above.
    ds.setValue(QStringLiteral("dCreate"), QDate(2024, 5, 6));
    ds.setValue(QStringLiteral("oPhoto"), QByteArray("\xff\xd8", 2));
    ds.post();
    // 2, because G1 already holds nID 1; the generated key must be read back after the insert.
    EXPECT_EQ(ds.value(QStringLiteral("nID")).toLongLong(), 2);  // read back from the database
    EXPECT_EQ(conn.scalar(QStringLiteral("select dCreate from Goods where nID = 2")).toString(),
              QStringLiteral("2024-05-06 00:00:00"));
    ds.edit();
    ds.setValue(QStringLiteral("lEnable"), false);
    ds.post();
    EXPECT_EQ(conn.scalar(QStringLiteral("select lEnable from Goods where nID = 2")).toInt(), 0);
    ds.remove();
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from Goods")).toInt(), 1);

    Dataset pairs(&conn);  // a key of two columns, neither named nID nor sID
    pairs.setSql(QStringLiteral("select * from Pairs"));
    pairs.open();
    // The update must find the row by both sA and sB.
    pairs.edit();
    pairs.setValue(QStringLiteral("nValue"), 9);
    pairs.post();
    EXPECT_EQ(conn.scalar(QStringLiteral("select nValue from Pairs where sA = 'a'")).toInt(), 9);
}

TEST_P(BothEngines, ScriptsAndTransactionsRunOnEither)
{
    // Neither the trigger body's semicolon nor the 'a;b' string may split the script.
    conn.execScript(QStringLiteral("create table Log (x text);\n"
                                   "create trigger Logged after insert on Goods begin insert into Log values ('a;b'); end;"));
    {
        // Leaving this block without commit rolls the insert back, and the trigger's Log row with
        // it. Inserting G9 again below works only because the first insert was undone, since sID
        // is unique.
        Transaction t(conn);
        conn.exec(QStringLiteral("insert into Goods (sID) values ('G9')"));
    }
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from Log")).toInt(), 0);
    Transaction t(conn);
    conn.exec(QStringLiteral("insert into Goods (sID) values ('G9')"));
    t.commit();
    // After commit, the trigger's row is kept with its semicolon intact.
    EXPECT_EQ(conn.scalar(QStringLiteral("select x from Log")).toString(), QStringLiteral("a;b"));
    Dataset bad(&conn);
    bad.setSql(QStringLiteral("select * from Missing"));
    EXPECT_THROW(bad.open(), DbError);
}

// Half of a surrogate pair (pasted or typed in "a\uD800b") is no character:
// either engine stores U+FFFD in its place and keeps the rest, whether a
// dataset posts it or a statement binds it (SQLite's UTF-16 reader paired
// it with the "b": "a𐁢").
TEST_P(BothEngines, AHalfSurrogatePairIsStoredAlikeOnEither)
{
    const QString typed = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from Goods order by nID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("sID"), QStringLiteral("G2"));
    ds.setValue(QStringLiteral("sName"), typed);
    ds.post();
    // The second path binds the same text as a named parameter of a plain statement.
    conn.exec(QStringLiteral("insert into Goods (sID, sName) values ('G3', :name)"), {{QStringLiteral("name"), typed}});
    for (const char* id : {"G2", "G3"}) {
        SCOPED_TRACE(id);
        // hex() compares the stored UTF-8 bytes, so no conversion on reading can mask a
        // difference.
        EXPECT_EQ(conn.scalar(QStringLiteral("select hex(sName) from Goods where sID = :id"),
                              {{QStringLiteral("id"), QString::fromLatin1(id)}}).toString(),
                  QStringLiteral("61EFBFBD62"));  // a U+FFFD b
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEngines,
                         ::testing::Values(Connection::EngineChoice::Automatic, Connection::EngineChoice::QtSql),
                         [](const ::testing::TestParamInfo<Connection::EngineChoice>& engine) {
                             // Gives readable test-name suffixes, and every choice other than
                             // QtSql is named Automatic.
                             return engine.param == Connection::EngineChoice::QtSql ? std::string("QtSql")
                                                                                  : std::string("Automatic");
                         });
