/*
 * Builds, once, the table of configuration rows that the connection window loads and stores, and
 * the default connection strings of its two profiles. Each profile contributes seven rows, the
 * remote ones with "Remote" after the type letter, followed by four network settings that are not
 * created when missing. ConnectionWindowRows builds the table on its first call and hands out a
 * view of it.
 */
#include "ConfigRows.h"

#include <vector>

namespace linkset {

QString DefaultProfileString(int profile)
{
    // Profile 0 is the normal profile; any other number gets the remote string.
    if (profile == 0)
        return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Data Source=tcp:127.0.0.1,1433");
    return QStringLiteral(
        "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=Corvix;Data Source=192.168.0.1");
}

namespace {

std::vector<ConfigRow> makeRows()
{
    std::vector<ConfigRow> rows;
    for (int profile = 0; profile < 2; ++profile) {
        // The remote profile's rows carry "Remote" after their type letter.
        const QString infix = profile == 0 ? QString() : QStringLiteral("Remote");
        // For example, name("s", "ServerName") gives "sServerName" for profile 0 and
        // "sRemoteServerName" for profile 1.
        auto name = [&](const char* letter, const char* rest) {
            return QString::fromLatin1(letter) + infix + QString::fromLatin1(rest);
        };
        rows.push_back({name("s", "ServerName"), QStringLiteral("S"), RowField::Server, profile, QStringLiteral("."), true});
        rows.push_back({name("n", "ServerPort"), QStringLiteral("N"), RowField::Port, profile, 0, true});
        rows.push_back({name("s", "DBUser"), QStringLiteral("S"), RowField::User, profile, QStringLiteral("sa"), true});
        rows.push_back({name("s", "DBPass"), QStringLiteral("S"), RowField::Password, profile, QString(QLatin1String("")), true});
        rows.push_back({name("s", "DBDataBase"), QStringLiteral("S"), RowField::Database, profile, QString(QLatin1String("")), true});
        rows.push_back({name("l", "ServerEncrypt"), QStringLiteral("L"), RowField::Encrypt, profile, false, true});
        // The connection string rows do not follow the infix rule: they are sNetConnectionString
        // and sRemoteConnectionString.
        rows.push_back({profile == 0 ? QStringLiteral("sNetConnectionString") : QStringLiteral("sRemoteConnectionString"),
                        QStringLiteral("S"), RowField::ConnectionString, profile, DefaultProfileString(profile), true});
    }
    rows.push_back({QStringLiteral("sNetTransMode"), QStringLiteral("S"), RowField::NetTransMode, -1, QStringLiteral("SYNC"), false});
    rows.push_back({QStringLiteral("nProgramRole"), QStringLiteral("N"), RowField::ProgramRole, -1, 2, false});
    rows.push_back({QStringLiteral("sNetSpeed"), QStringLiteral("S"), RowField::NetSpeed, -1, QString(QLatin1String("")), false});
    rows.push_back({QStringLiteral("nThreadEnable"), QStringLiteral("N"), RowField::ThreadEnable, -1, -1, false});
    return rows;
}

}  // namespace

std::span<const ConfigRow> ConnectionWindowRows()
{
    // A function-local static is initialised once, thread-safely, and lives to program end, so the
    // returned span stays valid.
    static const std::vector<ConfigRow> rows = makeRows();
    return rows;
}

}  // namespace linkset
