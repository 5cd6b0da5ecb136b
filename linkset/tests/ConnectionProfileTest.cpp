// The profile's connection string: the shapes the other programs read, the
// port rule, and typed values that can never add or change an attribute.
#include "ConnectionProfile.h"

#include "ConnectionString.h"
#include "ConnectionTarget.h"
#include "KtError.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using linkset::BuildProfileString;
using linkset::ProfileInput;

namespace {

// Fills a ProfileInput for an SQL login as user "sa" with an empty password and an empty database,
// neither trusted nor encrypted. The field order (server, port, user, password, database, trusted,
// encrypted) can be read off the table below: a true sixth value brings Integrated Security, a
// true seventh brings Encrypt=True.
ProfileInput sqlLogin(const QString& server, const QString& port)
{
    return ProfileInput{server, port, QStringLiteral("sa"), QString(), QString(), false, false};
}

}  // namespace

TEST(BuildConnString, GivesTheExactStringsForPlainValues)
{
    struct Case {
        ProfileInput input;
        const char* expected;
    };
    const Case cases[] = {
        // After CheckInput on an empty page with port 1433.
        {sqlLogin(QStringLiteral("."), QStringLiteral("1433")),
         "Provider=SQLOLEDB.1;Data Source=tcp:127.0.0.1,1433;Initial Catalog=;User ID=sa;Password=;"},
        {{QStringLiteral("SRV1"), QStringLiteral(" 1500 "), QStringLiteral("sa"), QString(), QStringLiteral("Hospital"),
          true, true},
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=tcp:SRV1,1500;Initial Catalog=Hospital;Encrypt=True"},
        {{QStringLiteral("SRV1"), QString(), QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("D"), false, true},
         "Provider=SQLOLEDB.1;Data Source=SRV1;Initial Catalog=D;User ID=u;Password=p;;Encrypt=True"},
        {{QStringLiteral("SRV1"), QString(), QString(), QString(), QStringLiteral("D"), true, false},
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=SRV1;Initial Catalog=D"},
        // Blank and zero mean no port; a full-width port is the port it shows.
        {sqlLogin(QStringLiteral("."), QString()), "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=;User ID=sa;Password=;"},
        {sqlLogin(QStringLiteral("."), QStringLiteral("0")), "Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=;User ID=sa;Password=;"},
        {sqlLogin(QStringLiteral("."), QStringLiteral("１４３３")),
         "Provider=SQLOLEDB.1;Data Source=tcp:127.0.0.1,1433;Initial Catalog=;User ID=sa;Password=;"},
        {sqlLogin(QString(), QStringLiteral("0015")),
         "Provider=SQLOLEDB.1;Data Source=tcp:127.0.0.1,15;Initial Catalog=;User ID=sa;Password=;"},
    };
    // Each case is compared character for character, because other programs read these strings in
    // exactly these shapes.
    for (const Case& c : cases)
        EXPECT_EQ(BuildProfileString(c.input), QString::fromUtf8(c.expected));
    // Spaces around the digits are trimmed; text that is only spaces counts as blank and gives 0,
    // the value for no port.
    EXPECT_EQ(linkset::PortNumber(QStringLiteral(" 1500 ")), 1500);
    EXPECT_EQ(linkset::PortNumber(QStringLiteral(" ")), 0);
    // No text but a port is taken as no port: it is refused, naming the box.
    for (const char* bad : {"abc", "70000", "99999999999999999999", "1e3", "-5", "14.5", "1O5"}) {
        // Every refused text throws, both from PortNumber alone and through BuildProfileString.
        // The list covers 70000 (too large), a number past 64 bits, exponent, sign and decimal
        // forms, and the letter O in place of a zero.
        EXPECT_THROW(linkset::PortNumber(QString::fromLatin1(bad)), framework::KtError) << bad;
        EXPECT_THROW(BuildProfileString(sqlLogin(QStringLiteral("SRV"), QString::fromLatin1(bad))), framework::KtError)
            << bad;
    }
}

TEST(BuildConnString, TypedValuesReadBackAsTypedAndAddNoAttribute)
{
    const QString values[] = {
        QStringLiteral("a;b"),     QStringLiteral("\"quoted\""), QStringLiteral("it's"),
        QStringLiteral(" edge "),  QStringLiteral("x;Integrated Security=SSPI"),
        QStringLiteral("Integrated Security=SSPI"), QStringLiteral("'"), QStringLiteral("a=b"),
    };
    for (const QString& v : values) {
        // The same value goes into user, password and database at once, with trust off, so that
        // each of the three must be quoted on its own.
        const ProfileInput input{QStringLiteral("SRV"), QString(), v, v, v, false, false};
        const QString text = BuildProfileString(input);
        // Parsing the result back has to return each value exactly, however it was quoted.
        const auto parsed = platform::ConnectionString::parse(text);
        EXPECT_EQ(parsed.value(QStringLiteral("User ID")), v) << text.toStdString();
        EXPECT_EQ(parsed.value(QStringLiteral("Password")), v) << text.toStdString();
        EXPECT_EQ(parsed.value(QStringLiteral("Initial Catalog")), v) << text.toStdString();
        // The five entries are Provider, Data Source, Initial Catalog, User ID and Password, so
        // the trailing semicolon adds none and no value splits into a new attribute.
        EXPECT_EQ(parsed.entries().size(), 5) << text.toStdString();
        // Even the value that spells out "Integrated Security=SSPI" must not make the string count
        // as trusted.
        EXPECT_FALSE(linkset::IsTrustedConnectionString(text)) << text.toStdString();
    }
}

TEST(BuildConnString, TrustAndEncryptionReachTheServerDriver)
{
    // Builds a full profile and converts it with an empty second argument; only the resulting ODBC
    // text is checked.
    const auto target = [](bool trusted, bool encrypted) {
        const ProfileInput input{QStringLiteral("SRV1"), QStringLiteral("1500"), QStringLiteral("sa"),
                                 QStringLiteral("secret"), QStringLiteral("Hospital"), trusted, encrypted};
        return platform::ConnectionTarget::fromConnectionString(BuildProfileString(input), QString()).odbcString;
    };
    // Trust maps to Trusted_Connection=Yes and leaves out UID. Encryption maps to
    // Encryption=require with or without trust. An SQL login carries its password as PWD.
    EXPECT_TRUE(target(true, false).contains(QStringLiteral("Trusted_Connection=Yes")));
    EXPECT_FALSE(target(true, false).contains(QStringLiteral("UID=")));
    EXPECT_FALSE(target(true, false).contains(QStringLiteral("Encryption")));
    EXPECT_TRUE(target(true, true).contains(QStringLiteral("Encryption=require")));
    EXPECT_TRUE(target(false, true).contains(QStringLiteral("Encryption=require")));
    EXPECT_TRUE(target(false, false).contains(QStringLiteral("PWD=secret")));
    EXPECT_FALSE(target(false, false).contains(QStringLiteral("Trusted_Connection")));

    // The SQL-login string already ends with ";", so the appended timeout follows an empty entry,
    // ";;". The converter must skip that entry and still map Connect Timeout.
    const QString timed = BuildProfileString({QStringLiteral("SRV1"), QString(), QStringLiteral("sa"), QString(),
                                              QStringLiteral("D"), false, false})
        + QStringLiteral(";Connect Timeout=30");
    EXPECT_TRUE(platform::ConnectionTarget::fromConnectionString(timed, QString()).odbcString.contains(
        QStringLiteral("Timeout=30")));

    // The keyword and SSPI match whatever their case and the spaces around "=".
    EXPECT_TRUE(linkset::IsTrustedConnectionString(QStringLiteral("Provider=SQLOLEDB.1;integrated security = sspi")));
    // An unclosed quote makes the string malformed; such a string is not taken as trusted.
    EXPECT_FALSE(linkset::IsTrustedConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Password=\"open")));
}
