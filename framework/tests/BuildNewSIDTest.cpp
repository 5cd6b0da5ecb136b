/*
 * Tests BuildNewSID and BuildNewSIDSql. BuildNewSID finds the highest key in a table that has a
 * given prefix and total length, then returns the next one. BuildNewSIDSql writes the lookup query
 * for each dialect. The fixture builds a fresh SQLite database from kSchema, scripts the dialogs
 * so that each failure's message box can be checked, and passes one shared Dataset to every call.
 * The cases cover worked numbers, the T-SQL and SQLite text, case-blind and blank-edged prefixes,
 * the prefix bound as a value, numeric keys, counter overflow and requests that are refused before
 * any SQL runs.
 */
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "FailureText.h"
#include "KtError.h"
#include "Kt_DataFunction.h"

#include "Connection.h"
#include "Dataset.h"

#include <gtest/gtest.h>

using clinictest::ScriptedDialogs;
using clinictest::TestDb;
using namespace framework;
using platform::Dataset;
using platform::Dialect;

namespace {

// Among the CBill rows, only ...0041 and ...0007 have the prefix XS_00001_ and the full length of
// 19. The ...999 row is one character short, the ...411 row is one character long, and the
// XS_00002 and JS rows have other prefixes. The nocase collation makes key comparisons ignore
// case.
const char* kSchema = R"(
create table CBill (nID integer primary key autoincrement, sID text collate nocase unique,
  sUseage text collate nocase);
insert into CBill (sID, sUseage) values
  ('XS_00001_0000000041', '1102001'),
  ('XS_00001_0000000007', '1102001'),
  ('XS_00001_000000999', '1102001'),
  ('XS_00001_00000000411', '1102001'),
  ('XS_00002_0000000099', '1102001'),
  ('JS_00001_0000000500', '1105003');
create table CList (nID integer primary key autoincrement, sID text collate nocase unique);
create table XianQu (nID integer primary key autoincrement, sID text collate nocase unique);
insert into XianQu (sID) values ('00017'), ('00009'), ('A0100'), ('123'), ('000199');
create table Codes (nID integer primary key autoincrement, sID text collate nocase unique);
)";

// Each test gets its own database, its own dialog script and one Dataset on that connection. Calls
// within a test therefore see each other's inserts but never another test's.
struct BuildNewSIDTest : ::testing::Test {
    TestDb db{kSchema};
    ScriptedDialogs dialogs;
    Dataset query{&db.conn};

    void addCodes(std::initializer_list<const char*> keys)
    {
        // Each key is bound as a parameter, so quotes inside keys such as O'B001 are stored as
        // written.
        for (const char* key : keys)
            db.conn.exec(QStringLiteral("insert into Codes (sID) values (:k)"),
                         {{QStringLiteral("k"), QString::fromUtf8(key)}});
    }
    // A failure shows its message and raises a KtError marked as shown.
    void expectFailure(const std::function<void()>& call, const QString& cause)
    {
        // The log is cleared first so that exactly one message box, the one raised by this call,
        // is counted.
        dialogs.clearLog();
        dialogs.expectMessage();
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const KtError& e) {
            EXPECT_TRUE(e.reported());
            ASSERT_EQ(dialogs.messages().size(), 1);
            // The box shows the message's sentences; the routine's tag is a detail.
            EXPECT_EQ(dialogs.messages()[0], platform::splitFailureText(e.message()).text);
            EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[BuildNewSID]")));
            // The full message starts with the routine's tag and a fixed sentence, followed by a
            // carriage return and then the cause. The cause is what the last check searches for.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("[BuildNewSID]取新编号出错！\r")))
                << e.what();
            EXPECT_TRUE(e.message().contains(cause)) << e.what();
        }
    }
};

}  // namespace

TEST_F(BuildNewSIDTest, WorkedExamples)
{
    const QString prefix = QStringLiteral("XS_00001_");
    // Worked case: the prefix has 9 characters and the width is 10, so only 19-character keys
    // count. The highest is ...0041, and 41 + 1 padded to 10 digits gives ...0000000042.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("CBill"), QStringLiteral("sID"), prefix, 10).toString(),
              QStringLiteral("XS_00001_0000000042"));
    // CList is empty, so counting starts at 1.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("CList"), QStringLiteral("sID"), prefix, 10).toString(),
              QStringLiteral("XS_00001_0000000001"));
    // With no field the key column is sID. With no prefix a key must start with a digit and be 5
    // long, which leaves 00017 and 00009 (A0100, 123 and 000199 drop out). 17 + 1 gives 00018.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("XianQu"), QString(), QString(), 5).toString(),
              QStringLiteral("00018"));
    EXPECT_TRUE(query.isOpen());  // left open on the highest key
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("00017"));
}

TEST_F(BuildNewSIDTest, TSqlTextOfTheWorkedExamples)
{
    // The arguments after the width are an extra condition and a type letter. Here the condition
    // is empty and the type is S.
    const QStringList bill = BuildNewSIDSql(Dialect::TSql, QStringLiteral("CBill"), QStringLiteral("sID"),
                                            QStringLiteral("XS_00001_"), 10, QString(), QStringLiteral("S"))
                                 .split(QLatin1Char('\n'));
    // The length test is 19, which is the prefix's 9 characters plus the width of 10.
    EXPECT_EQ(bill, (QStringList{
                        QStringLiteral("Select Top 1 sID From [CBill] As IDS Where 1=1 "),
                        QStringLiteral("And Left(RTrim(LTrim(sID)),9)=:prefix "),
                        QStringLiteral(" And Len(sID)=19"),
                        QStringLiteral(" Order By sID Desc "),
                    }));

    // An empty prefix becomes a digit test on the first character, and the extra condition is
    // added in parentheses.
    const QStringList county = BuildNewSIDSql(Dialect::TSql, QStringLiteral("XianQu"), QString(), QString(),
                                              5, QStringLiteral("sUseage='1'"), QString())
                                   .split(QLatin1Char('\n'));
    EXPECT_EQ(county, (QStringList{
                          QStringLiteral("Select Top 1 sID From [XianQu] As IDS Where 1=1 "),
                          QStringLiteral(" And (Left(sID,1) Between '0' And '9') "),
                          QStringLiteral(" And Len(sID)=5"),
                          QStringLiteral(" And (sUseage='1') "),
                          QStringLiteral(" Order By sID Desc "),
                      }));

    // With type n the query keeps only the ordering, with no prefix or length filter.
    const QStringList numeric = BuildNewSIDSql(Dialect::TSql, QStringLiteral("Patient"), QStringLiteral("nID"),
                                               QStringLiteral("P"), 6, QString(), QStringLiteral("n"))
                                    .split(QLatin1Char('\n'));
    EXPECT_EQ(numeric, (QStringList{
                           QStringLiteral("Select Top 1 nID From [Patient] As IDS Where 1=1 "),
                           QStringLiteral(" Order By nID Desc "),
                       }));

    const QString sqlite = BuildNewSIDSql(Dialect::SQLite, QStringLiteral("CBill"), QStringLiteral("sID"),
                                          QStringLiteral("XS_00001_"), 10, QString(), QStringLiteral("S"));
    // SQLite gets substr/trim with Collate NoCase to match the case-blind key columns, and Limit 1
    // in place of Top 1.
    EXPECT_TRUE(sqlite.contains(QStringLiteral("substr(trim(sID),1,9)=:prefix Collate NoCase"))) << sqlite.toStdString();
    EXPECT_TRUE(sqlite.contains(QStringLiteral("length(sID)=19"))) << sqlite.toStdString();
    EXPECT_TRUE(sqlite.endsWith(QStringLiteral("Limit 1"))) << sqlite.toStdString();
}

// Keys are unique without regard to case: a key differing from another only
// in case must never be drawn, or its insert fails and every later draw
// returns it again.
TEST_F(BuildNewSIDTest, KeysDifferingOnlyInCaseShareOneCounter)
{
    // QZ...01 and qz...02 are matched case-blind, so the highest counter is 2 and either casing of
    // the prefix gets 3. The caller's own casing is kept in the result.
    addCodes({"QZ0000000001", "qz0000000002"});
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("QZ"), 10).toString(),
              QStringLiteral("QZ0000000003"));
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("qz"), 10).toString(),
              QStringLiteral("qz0000000003"));
}

// A prefix with edge blanks is compared trimmed, but its blanks count in the
// length test and when the counter is cut off.
TEST_F(BuildNewSIDTest, APrefixWithEdgeBlanksCountsOnFromItsOwnKeys)
{
    struct Case {
        std::initializer_list<const char*> stored;
        const char* prefix;
        int width;
        const char* next;
    };
    // The keys are matched on the trimmed prefix, but the length is the full prefix plus the
    // width. In the third case the length is 4 + 2 = 6, so AB0041 qualifies; its first 4
    // characters are cut, leaving 41, and 42 is appended to " AB ".
    const Case cases[] = {
        {{" QZ001", " qz002"}, " QZ", 3, " QZ003"},
        {{"QZ 005", "qz 006"}, "QZ ", 3, "QZ 007"},
        {{"AB0041"}, " AB ", 2, " AB 42"},  // the trimmed key starts with "AB"; four characters are cut
    };
    for (const Case& c : cases) {
        // The table is emptied for each case so that keys from earlier cases cannot set the
        // counter.
        db.conn.exec(QStringLiteral("delete from Codes"));
        addCodes(c.stored);
        const QString key = BuildNewSID(&query, QStringLiteral("Codes"), QString(), QString::fromUtf8(c.prefix),
                                            c.width)
                                .toString();
        EXPECT_EQ(key, QString::fromUtf8(c.next)) << '"' << c.prefix << '"';
    }
}

// The query may be the first to use a connection to SQL Server: its text is
// written for the server the connection string names, not for SQLite.
TEST_F(BuildNewSIDTest, AnUnopenedSqlServerConnectionGetsTSql)
{
    platform::Connection server;
    // The provider in the connection string picks T-SQL even before the connection opens. Nothing
    // listens on port 1, so the call fails, but the Dataset already holds the text that was
    // written.
    server.setConnectionString(QStringLiteral(
        "Provider=SQLOLEDB.1;Data Source=tcp:127.0.0.1,1;Initial Catalog=Hospital;User ID=sa;Password=x"));
    Dataset onServer(&server);
    dialogs.expectMessage();
    EXPECT_THROW(BuildNewSID(&onServer, QStringLiteral("CBill"), QString(), QStringLiteral("XS_00001_"), 10),
                 KtError);  // no server answers here
    EXPECT_TRUE(onServer.sql().startsWith(QStringLiteral("Select Top 1 sID From [CBill]"))) << onServer.sql().toStdString();
    EXPECT_TRUE(onServer.sql().contains(QStringLiteral("Left(RTrim(LTrim(sID)),9)=:prefix")));
    EXPECT_FALSE(onServer.sql().contains(QStringLiteral("Limit"), Qt::CaseInsensitive));
}

TEST_F(BuildNewSIDTest, ExtraConditionNarrowsTheSearch)
{
    // Only the JS row has this usage value, and it lacks the prefix, so no key matches and
    // counting starts at 1.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("CBill"), QString(), QStringLiteral("XS_00001_"), 10,
                          QStringLiteral("sUseage='1105003'"))
                  .toString(),
              QStringLiteral("XS_00001_0000000001"));
}

TEST_F(BuildNewSIDTest, ThePrefixIsAValueNotSql)
{
    addCodes({"O'B001", "O'B007", "OB009"});
    // OB009 has the wrong length and lacks the quote, so O'B007 is the highest and gives O'B008.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("O'B"), 3).toString(),
              QStringLiteral("O'B008"));
    // The prefix is matched as a literal value, so no row matches and counting starts at 001.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("' or 1=1 --"), 3)
                  .toString(),
              QStringLiteral("' or 1=1 --001"));
}

TEST_F(BuildNewSIDTest, NumericKeysCountOnFromTheHighestValue)
{
    addCodes({"a", "b", "c"});
    // The nID values 1 to 3 come from autoincrement, so the next is 4. Both n and N are taken as
    // numeric, and the width 0 plays no part.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("Codes"), QStringLiteral("nID"), QString(), 0, QString(),
                          QStringLiteral("n"))
                  .toLongLong(),
              4);
    // The empty CList table gives 1.
    EXPECT_EQ(BuildNewSID(&query, QStringLiteral("CList"), QStringLiteral("nID"), QString(), 0, QString(),
                          QStringLiteral("N"))
                  .toLongLong(),
              1);
}

TEST_F(BuildNewSIDTest, ACounterThatOutgrowsTheWidthIsAnError)
{
    // AB99 is the highest key, and 100 needs three digits where the width allows two, so the cause
    // names 100.
    addCodes({"AB98", "AB99"});
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("AB"), 2); },
                  QStringLiteral("100"));
    // A pad that cannot fill the width gives a key the next search would not find.
    expectFailure([&] {
        // No CD keys exist, so the counter is 1. The final empty argument is the pad.
        BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("CD"), 4, QString(),
                    QStringLiteral("S"), QString());
    }, QStringLiteral("1"));
}

TEST_F(BuildNewSIDTest, ANonNumericCounterIsAnError)
{
    // AB0X has the right prefix and length, but its counter 0X is not a number.
    addCodes({"AB0X"});
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("Codes"), QString(), QStringLiteral("AB"), 2); },
                  QStringLiteral("AB0X"));
    // 1234A starts with a digit and is 5 long, so it passes the filter for an empty prefix, but
    // its counter is not a number.
    addCodes({"1234A"});
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("Codes"), QString(), QString(), 5); },
                  QStringLiteral("1234A"));
}

TEST_F(BuildNewSIDTest, BadRequestsAreErrorsAndRunNothing)
{
    // The Dataset's text is saved so the test can show that none of the refused requests wrote or
    // ran a query.
    const QString sqlBefore = query.sql();
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("CBill]; drop table CBill; --"), QString(), QString(), 5); },
                  QStringLiteral("表名"));
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("CBill"), QStringLiteral("s ID"), QString(), 5); },
                  QStringLiteral("关键字段名"));
    expectFailure([&] { BuildNewSID(&query, QString(), QString(), QString(), 5); }, QStringLiteral("表名"));
    expectFailure([&] {
        BuildNewSID(&query, QStringLiteral("CBill"), QString(), QString(), 5, QString(), QStringLiteral("X"));
    }, QStringLiteral("X"));
    expectFailure([&] { BuildNewSID(nullptr, QStringLiteral("CBill"), QString(), QString(), 5); },
                  QStringLiteral("查询"));
    // The unchanged text and the six CBill rows show that the bracket-and-semicolon table name was
    // never run.
    EXPECT_EQ(query.sql(), sqlBefore);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from CBill")), 6);

    // This name passes the checks and fails only when run. The test comes after the no-run checks
    // because it does change the Dataset.
    expectFailure([&] { BuildNewSID(&query, QStringLiteral("NoSuchTable"), QString(), QString(), 5); },
                  QStringLiteral("NoSuchTable"));
}
