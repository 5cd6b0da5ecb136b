/*
 * Tests the connection-string parser, the password masker and the mapping of a string to an engine
 * target. Parse cases check case-insensitive keys, doubled quotes and round trips. Error cases
 * check that a message names the segment by number and never echoes value text. Masking cases
 * cover quoted, braced and unquoted passwords, repeated masking, and passwords swallowed inside
 * other quoted values. Target cases check the file, embedded and ODBC kinds and reject incomplete
 * strings.
 */
#include "Connection.h"
#include "ConnectionString.h"
#include "ConnectionTarget.h"
#include "DbError.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace platform;

TEST(ConnectionString, ParsesKeysCaseInsensitivelyWithQuotesAndEmptySegments)
{
    // Leading, doubled and trailing semicolons give empty segments that are skipped. Spaces around
    // key and value are trimmed, and a doubled quote inside a quoted value stands for one quote.
    const auto cs = ConnectionString::parse(
        QStringLiteral(";Provider=SQLOLEDB.1;;Password=\"a;b\"\"c\";user id = sa ; Initial Catalog='Q''s';"));
    EXPECT_EQ(cs.value(QStringLiteral("provider")), QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(cs.value(QStringLiteral("PASSWORD")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(cs.value(QStringLiteral("User ID")), QStringLiteral("sa"));
    EXPECT_EQ(cs.value(QStringLiteral("initial catalog")), QStringLiteral("Q's"));
    // Round trip through text keeps every value.
    const auto again = ConnectionString::parse(cs.toString());
    EXPECT_EQ(again.value(QStringLiteral("Password")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(again.value(QStringLiteral("Initial Catalog")), QStringLiteral("Q's"));
}

TEST(ConnectionString, AParseErrorNamesTheSegmentByItsNumberOnly)
{
    struct Case { const char* text; const char* mentions; };
    const Case cases[] = {
        // A ';' inside an unquoted password leaves its tail as a segment without "=".
        {"Provider=SQLOLEDB.1;Password=Sec;r3tTail;Data Source=x", "第 3 段缺少“=”"},
        {"Provider=SQLOLEDB.1;Password=\"Secr3t;x", "第 2 段的值缺少结束引号"},
        {"Provider=SQLOLEDB.1;=Secr3t", "第 2 段的“=”前缺少名称"},
        {"Provider=SQLOLEDB.1;Password='Secr3t' Tail", "第 2 段的引号之后还有多余的文字"},
        {"Provider=SQLOLEDB.1;Data Source=\"srv;Password=\"Secr3t\"", "第 2 段的引号之后还有多余的文字"},
    };
    // Every case must throw. The second check makes sure no piece of the value text appears in the
    // message.
    for (const Case& c : cases) {
        try {
            ConnectionString::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("r3t"))) << e.message().toStdString();
        }
    }
}

TEST(ConnectionString, MasksPasswordsAsTheParserQuotesThem)
{
    struct Case { const char* text; const char* masked; };
    // Each pair is input and exact output. The mask is six asterisks whatever the length, an empty
    // password is masked too, and spaces before the value go with it: "password = " becomes
    // "password =******".
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=Secr3t;Mode=1",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=******;Mode=1"},
        {"Password={Secr3t}Tail9;Data Source=x", "Password=******;Data Source=x"},
        {"DRIVER={FreeTDS};SERVER=h;PWD={Sec}}r3t};TDS_Version=7.4", "DRIVER={FreeTDS};SERVER=h;PWD=******;TDS_Version=7.4"},
        {"PWD={Sec}}r3t;Tail}", "PWD=******"},
        {"Password=\"Se\"\"c;r3t\";User ID=sa", "Password=******;User ID=sa"},
        {"password = 'Se''c;r3t' ;x=1", "password =******;x=1"},
        {"Password=\"Secr3t;Data Source=x", "Password=******"},
        {"uid=sa; pwd = Secr3t ;Server=x", "uid=sa; pwd =******;Server=x"},
        {"数据库文件“C:/a.mdb;Jet OLEDB:Database Password=Secr3t”不存在。", "数据库文件“C:/a.mdb;Jet OLEDB:Database Password=******"},
        {"Password=;Data Source=x", "Password=******;Data Source=x"},
        {"Data Source=x;User ID=sa;Initial Catalog=pwdb", "Data Source=x;User ID=sa;Initial Catalog=pwdb"},
        // Text inside an earlier value is no key for the parser, but it may still be
        // a password to whoever reads it: it is masked too.
        {"Data Source=x pwd='a;pwd=\"b';Secr3t\";Server=y", "Data Source=x pwd=******;pwd=******;Server=y"},
        {"Data Source=\"C:/pwd='a\";Password='b;Secr3t'", "Data Source=\"C:/pwd=******\";Password=******"},
        {"Initial Catalog=\"db;Password=Secr3tPw\"", "Initial Catalog=\"db;Password=******\""},
        {"Data Source='srv;pwd=Secr3tPw;x=1';User ID=sa", "Data Source='srv;pwd=******;x=1';User ID=sa"},
        {"打开出错 a=\"b\rProvider=X;Password=Secr3t", "打开出错 a=\"b\rProvider=X;Password=******"},
        // A brace opens no quoted value for the parser: the PWD after it is a key.
        {"DRIVER={Free;PWD=h;PWD={Sec}}r3t};X=1", "DRIVER={Free;PWD=******;PWD=******;X=1"},
    };
    // Comparing as std::string makes a mismatch print both texts.
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionString::maskPasswords(QString::fromUtf8(c.text)).toStdString(), std::string(c.masked))
            << c.text;
}

// Masked text is shown, logged and masked again on its way: a second
// masking changes nothing, even where the first mask ended a quoted value
// early and so made a key of text that was inside one.
TEST(ConnectionString, MaskingTwiceGivesTheSameTextAsOnce)
{
    const char* texts[] = {
        "e='PWD={';}=\"\"",
        "e='PWD={';}=\"\";Password=Secr3t",
        "a=\"pwd='x;\";Password={b'};c=1",
        "x='Password=\"y';PWD={;z}}='",
        "Password=;pwd=",
        "DRIVER={FreeTDS};SERVER=h;PWD={Sec}}r3t};TDS_Version=7.4",
    };
    for (const char* text : texts) {
        // Checking the single pass for "Secr" shows the first masking already hid every password,
        // not only that a second pass is stable.
        const QString once = ConnectionString::maskPasswords(QString::fromUtf8(text));
        EXPECT_EQ(ConnectionString::maskPasswords(once).toStdString(), once.toStdString()) << text;
        EXPECT_FALSE(once.contains(QStringLiteral("Secr"))) << text << " -> " << once.toStdString();
    }
}

// A quote opened inside an earlier value swallows the password into that
// value: no piece of it may show in any masked form.
TEST(ConnectionString, APasswordInsideAnotherQuotedValueNeverShows)
{
    // Each string hides a password inside a quoted value of another key.
    const char* strings[] = {
        "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=\"db;Password=Secr3tPw\"",
        "Provider=SQLOLEDB.1;Data Source='srv;pwd=Secr3tPw;x=1';Initial Catalog=H",
        "Provider=SQLOLEDB.1;User ID=\"sa;PWD={Secr3tPw}\";Data Source=srv",
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source='a.mdb;Jet OLEDB:Database Password=Secr3tPw'",
        "Provider=SQLOLEDB.1;Initial Catalog='H;Password=\"Secr3tPw\"';Data Source=srv",
    };
    for (const char* text : strings) {
        const QString string = QString::fromUtf8(text);
        // The connection is given the string but never opened, so its masked form must not depend
        // on opening.
        Connection conn;
        conn.setConnectionString(string);
        // Three routes to a masked text: the free masker, the connection's own method, and the
        // parsed form's masked().
        QStringList shown{ConnectionString::maskPasswords(string), conn.maskedConnectionString()};
        shown << ConnectionString::parse(string).masked();
        for (const QString& masked : shown) {
            // Overlapping pieces catch a partial leak, such as half a password left after a mask
            // ends early.
            for (const char* piece : {"Secr", "cr3t", "3tPw"})
                EXPECT_FALSE(masked.contains(QString::fromUtf8(piece))) << text << " -> " << masked.toStdString();
        }
    }
}

// Every error text leaves the data layer as a DbError: a password swallowed
// into another value by a misplaced quote is masked wherever it shows.
TEST(ConnectionString, ErrorsOfTheDataLayerNeverShowAPassword)
{
    // Each string is misquoted or points nowhere, so open() must fail and report the string.
    const char* strings[] = {
        "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog='Hos;Password=Secr3t'",
        "Provider='SQLOLEDB.1;Password=Secr3t';Data Source=srv",
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/no/such/a.mdb;Jet OLEDB:Database Password=Secr3t\"",
        "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=NoSuchDb;User ID=sa;Password={Secr3t}Tail9",
    };
    for (const char* text : strings) {
        try {
            Connection conn;
            // A base path that does not exist means no embedded catalogue can be found.
            conn.setBasePath(QStringLiteral("/no/such/installation"));
            conn.setConnectionString(QString::fromUtf8(text));
            conn.open();
            ADD_FAILURE() << "opened: " << text;
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().contains(QStringLiteral("Secr3t"))) << e.message().toStdString();
            // Both message() and what() are checked, since either may be shown or logged.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("Secr3t"))) << e.what();
        }
    }
    // A DbError built straight from text holding a password still masks it, so the masking happens
    // in DbError itself.
    const DbError raw(QStringLiteral("无法连接数据库服务器“srv;Password=Secr3t/Hospital”：登录失败"));
    EXPECT_FALSE(raw.message().contains(QStringLiteral("Secr3t")));
}

TEST(ConnectionTarget, MapsTheThreeKindsOfString)
{
    struct Case { const char* text; ConnectionTarget::Kind kind; const char* expect; };
    // Jet maps to the file named by Data Source with backslashes turned into slashes. SQLOLEDB
    // with '.', '(local)' or no source maps to the catalogue name plus .db under SysData of the
    // base path. A remote source or any port gives a FreeTDS ODBC string.
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=C:\\Kt\\SysData.MDB;Jet OLEDB:Database Password=x",
         ConnectionTarget::Kind::SqliteFile, "C:/Kt/SysData.MDB"},
        {"Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital", ConnectionTarget::Kind::SqliteFile,
         "/inst/SysData/Hospital.db"},
        {"Provider=SQLOLEDB.1;Data Source=(local);Initial Catalog=KtCase", ConnectionTarget::Kind::SqliteFile,
         "/inst/SysData/KtCase.db"},
        {"Provider=SQLOLEDB.1;Initial Catalog=KtCase", ConnectionTarget::Kind::SqliteFile, "/inst/SysData/KtCase.db"},
        {"Provider=SQLOLEDB.1;Password=p w;User ID=sa;Initial Catalog=Hospital;Data Source=tcp:10.0.0.5,1433",
         ConnectionTarget::Kind::Odbc,
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=Hospital;UID=sa;PWD=p w;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;User ID=sa;Password=a}b;Initial Catalog=H;Data Source=SRV\\SQLEXPRESS",
         ConnectionTarget::Kind::Odbc,
         "DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=H;UID=sa;PWD=a}b;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;Data Source=(local),1500;Initial Catalog=H", ConnectionTarget::Kind::Odbc,
         "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1500;DATABASE=H;TDS_Version=7.4;ClientCharset=UTF-8;"},
    };
    for (const Case& c : cases) {
        const auto t = ConnectionTarget::fromConnectionString(QString::fromUtf8(c.text), QStringLiteral("/inst"));
        EXPECT_EQ(t.kind, c.kind) << c.text;
        const QString got = t.kind == ConnectionTarget::Kind::Odbc ? t.odbcString : t.filePath;
        EXPECT_EQ(got.toStdString(), std::string(c.expect));
        // The dialect follows the kind: T-SQL for ODBC and SQLite otherwise.
        EXPECT_EQ(t.dialect, t.kind == ConnectionTarget::Kind::Odbc ? Dialect::TSql : Dialect::SQLite);
        EXPECT_FALSE(t.description.contains(QStringLiteral("PWD")));
    }
}

TEST(ConnectionTarget, RejectsIncompleteStrings)
{
    // Rejected: no provider, an unknown provider, Jet without Data Source, SQLOLEDB without a
    // catalogue, a catalogue that climbs out of its folder, and a port above 65535.
    for (const char* text : {"Data Source=x.mdb", "Provider=Foo.1;Data Source=x", "Provider=Microsoft.Jet.OLEDB.4.0",
                             "Provider=SQLOLEDB.1;Data Source=.", "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=../x",
                             "Provider=SQLOLEDB.1;Data Source=h,99999;Initial Catalog=x"}) {
        EXPECT_THROW(ConnectionTarget::fromConnectionString(QString::fromUtf8(text), QStringLiteral("/inst")), DbError)
            << text;
    }
}
