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
    platform::ConnectionString one;
    one.setValue(QString::fromLatin1(key), value);
    return one.toString();
}

}  // namespace

int PortNumber(const QString& portText)
{
    const QString text = portText.trimmed();
    if (text.isEmpty())
        return 0;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), kMaxPort + 1);
    }
    return static_cast<int>(number);
}

QString BuildProfileString(const ProfileInput& input)
{
    const int port = PortNumber(input.port);
    if (port > kMaxPort)
        throw framework::KtError(QStringLiteral("端口号“%1”无效，不能大于%2！").arg(input.port.trimmed()).arg(kMaxPort));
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
