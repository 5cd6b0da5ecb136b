/*
 * Turns what a profile page holds into the SQL Server connection string and tells whether a stored
 * string asks for the integrated login. BuildProfileString first reads the port through
 * PortNumber, then rewrites the server when a port is given, and passes each typed value through
 * platform::ConnectionString before the parts are joined with semicolons. A port that cannot be
 * read stops the build with a KtError.
 */
#include "ConnectionProfile.h"

#include "ConnectionString.h"
#include "DbError.h"
#include "KtError.h"

namespace linkset {

namespace {

const QString kProvider = QStringLiteral("Provider=SQLOLEDB.1");

/// "key=value" with the value quoted as the connection-string rules need.
QString attribute(const char* key, const QString& value)
{
    // A ConnectionString holding only this one key lets its toString apply the quoting rules to
    // the single pair.
    platform::ConnectionString one;
    one.setValue(QString::fromLatin1(key), value);
    return one.toString();
}

}  // namespace

platform::NumberReader PortReader(const QString& caption)
{
    return platform::NumberReader::whole(caption, 0, kMaxPort);
}

int PortNumber(const QString& portText)
{
    // Blank text reads as ok with blank set, so it gives 0 rather than a refusal.
    const platform::NumberReader::Reading reading = PortReader().read(portText);
    if (!reading.ok())
        throw framework::KtError(reading.refusal);
    return reading.blank ? 0 : int(reading.value);
}

QString BuildProfileString(const ProfileInput& input)
{
    const int port = PortNumber(input.port);
    QString server = input.server.isEmpty() ? QStringLiteral(".") : input.server;
    if (port > 0) {
        if (server == QLatin1String("."))
            server = QStringLiteral("127.0.0.1");
        server = QStringLiteral("tcp:") + server + u',' + QString::number(port);
    }

    QStringList parts{kProvider};
    if (input.trusted) {
        parts << QStringLiteral("Integrated Security=SSPI") << attribute("Data Source", server)
              << attribute("Initial Catalog", input.database);
    } else {
        // The trailing empty part makes the join end with ';', giving the SQL-login shape its
        // final semicolon.
        parts << attribute("Data Source", server) << attribute("Initial Catalog", input.database)
              << attribute("User ID", input.user) << attribute("Password", input.password) << QString();
    }
    QString text = parts.join(u';');
    if (input.encrypted)
        text += QStringLiteral(";Encrypt=True");
    return text;
}

bool IsTrustedConnectionString(const QString& text)
{
    try {
        const QString value =
            platform::ConnectionString::parse(text).value(QStringLiteral("Integrated Security")).trimmed();
        return value.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0
            || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    } catch (const platform::DbError&) {
        return false;
    }
}

}  // namespace linkset
