#include "ConnectionString.h"
#include "ConnectionTarget.h"
#include "DbError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ConnectionString, ParsesKeysCaseInsensitivelyWithQuotesAndEmptySegments)
{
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

TEST(ConnectionString, MalformedInputNamesTheBadPartAndHidesPasswords)
{
    struct Case { const char* text; const char* mentions; };
    const Case cases[] = {
        {"Provider=SQLOLEDB.1;Password=secret;Bogus", "Bogus"},
        {"Provider=SQLOLEDB.1;Password=\"secret;x", "Password"},
        {"Provider=SQLOLEDB.1;=secret", "21"},
        {"Provider=SQLOLEDB.1;Password='secret' tail", "Password"},
    };
    for (const Case& c : cases) {
        try {
            ConnectionString::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("secret"))) << e.message().toStdString();
        }
    }
}

TEST(ConnectionString, MasksPasswordsInAnyText)
{
    const QString text = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=topsecret;PWD={p;w}");
    const QString masked = ConnectionString::maskPasswords(text);
    EXPECT_FALSE(masked.contains(QStringLiteral("topsecret")));
    EXPECT_FALSE(masked.contains(QStringLiteral("p;w")));
    EXPECT_TRUE(masked.contains(QStringLiteral("Data Source=x.mdb")));
}

TEST(ConnectionTarget, MapsTheThreeKindsOfString)
{
    struct Case { const char* text; ConnectionTarget::Kind kind; const char* expect; };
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
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=Hospital;UID=sa;PWD={p w};TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;User ID=sa;Password=a}b;Initial Catalog=H;Data Source=SRV\\SQLEXPRESS",
         ConnectionTarget::Kind::Odbc,
         "DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=H;UID=sa;PWD={a}}b};TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;Data Source=(local),1500;Initial Catalog=H", ConnectionTarget::Kind::Odbc,
         "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1500;DATABASE=H;TDS_Version=7.4;ClientCharset=UTF-8;"},
    };
    for (const Case& c : cases) {
        const auto t = ConnectionTarget::fromConnectionString(QString::fromUtf8(c.text), QStringLiteral("/inst"));
        EXPECT_EQ(t.kind, c.kind) << c.text;
        const QString got = t.kind == ConnectionTarget::Kind::Odbc ? t.odbcString : t.filePath;
        EXPECT_EQ(got.toStdString(), std::string(c.expect));
        EXPECT_EQ(t.dialect, t.kind == ConnectionTarget::Kind::Odbc ? Dialect::TSql : Dialect::SQLite);
        EXPECT_FALSE(t.description.contains(QStringLiteral("PWD")));
    }
}

TEST(ConnectionTarget, RejectsIncompleteStrings)
{
    for (const char* text : {"Data Source=x.mdb", "Provider=Foo.1;Data Source=x", "Provider=Microsoft.Jet.OLEDB.4.0",
                             "Provider=SQLOLEDB.1;Data Source=.", "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=../x",
                             "Provider=SQLOLEDB.1;Data Source=h,99999;Initial Catalog=x"}) {
        EXPECT_THROW(ConnectionTarget::fromConnectionString(QString::fromUtf8(text), QStringLiteral("/inst")), DbError)
            << text;
    }
}
