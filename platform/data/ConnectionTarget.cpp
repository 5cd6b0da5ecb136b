#include "ConnectionTarget.h"

#include "DbError.h"

#include <QDir>
#include <QRegularExpression>

namespace platform {

namespace {

bool isJet(const QString& provider)
{
    return provider.startsWith(QLatin1String("microsoft.jet.oledb"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("microsoft.ace.oledb"), Qt::CaseInsensitive);
}

bool isSqlServer(const QString& provider)
{
    return provider.startsWith(QLatin1String("sqloledb"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("sqlncli"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("msoledbsql"), Qt::CaseInsensitive);
}

/// An ODBC attribute value written so that FreeTDS reads back exactly the
/// text given. FreeTDS (1.3) takes a value as it stands up to the next ';',
/// spaces, quotes and '=' included; a value opening with '{' runs to the
/// first "};" (or a '}' ending the string), and nothing inside is an escape:
/// "}}" stays two braces. So a value is braced only when it must be (it
/// holds ';' or opens with '{') and never doubled, and one holding "};" can
/// not be written at all: it is refused by what it is (`what`), never by its
/// text, which may be a password.
QString odbcValue(const QString& v, const char* what)
{
    if (v.contains(QLatin1String("};")))
        throw DbError(QStringLiteral("连接设置中的%1含有“};”，SQL Server 驱动无法原样传送它。请换一个不含“};”的%1。")
                          .arg(QString::fromUtf8(what)));
    if (!v.contains(u';') && !v.startsWith(u'{'))
        return v;
    return u'{' + v + u'}';
}

/// "SSPI", "true" and "yes" switch an ADO flag on.
bool isTrue(const QString& value)
{
    const QString v = value.trimmed();
    return v.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0
        || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString nativePath(QString path)
{
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path);
}

}  // namespace

bool ConnectionTarget::isEmbeddedSource(const QString& dataSource)
{
    static const QRegularExpression local(QStringLiteral("^(tcp:)?(\\.|\\(local\\)|localhost)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString source = dataSource.trimmed();
    return local.match(source).hasMatch() && !source.contains(u',');
}

ConnectionTarget ConnectionTarget::fromConnectionString(const QString& text, const QString& basePath)
{
    const ConnectionString cs = ConnectionString::parse(text);
    const QString provider = cs.value(QStringLiteral("Provider")).trimmed();
    const QString source = cs.valueOf({"Data Source", "Server", "Address", "Addr"}).trimmed();
    ConnectionTarget t;

    if (isJet(provider)) {
        if (source.isEmpty())
            throw DbError(QStringLiteral("连接字符串缺少“Data Source”（数据库文件）。"));
        t.kind = Kind::SqliteFile;
        t.dialect = Dialect::SQLite;
        t.filePath = nativePath(source);
        t.description = t.filePath;
        return t;
    }
    if (!isSqlServer(provider)) {
        if (provider.isEmpty())
            throw DbError(QStringLiteral("连接字符串缺少“Provider”。"));
        throw DbError(QStringLiteral("连接字符串中的“Provider=%1”无法识别。").arg(provider));
    }

    const QString catalog = cs.valueOf({"Initial Catalog", "Database"}).trimmed();
    if (isEmbeddedSource(source)) {
        if (catalog.isEmpty())
            throw DbError(QStringLiteral("连接字符串缺少“Initial Catalog”（数据库名称）。"));
        static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_\\-\\p{Han}]+$"));
        if (!safeName.match(catalog).hasMatch())
            throw DbError(QStringLiteral("连接字符串中的数据库名称“%1”不是有效的名称。").arg(catalog));
        t.kind = Kind::SqliteFile;
        t.dialect = Dialect::SQLite;
        t.filePath = QDir(basePath).filePath(QStringLiteral("SysData/") + catalog + QStringLiteral(".db"));
        t.description = QStringLiteral("(local)/") + catalog;
        return t;
    }

    // SQL Server: "tcp:host,port", "host,port", "host", "host\instance".
    QString host = source;
    if (host.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        host = host.mid(4);
    QString port;
    const int comma = int(host.indexOf(u','));
    if (comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
        bool ok = false;
        const int p = port.toInt(&ok);
        if (!ok || p <= 0 || p > 65535)
            throw DbError(QStringLiteral("连接字符串中“Data Source”的端口“%1”无效。").arg(port));
    }
    if (host.isEmpty())
        throw DbError(QStringLiteral("连接字符串中的“Data Source”缺少服务器名称。"));
    if (host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");  // a local server reached on an explicit port

    QStringList odbc;
    odbc << QStringLiteral("DRIVER={FreeTDS}") << QStringLiteral("SERVER=") + odbcValue(host, "服务器名称");
    if (!port.isEmpty())
        odbc << QStringLiteral("PORT=") + port;
    if (!catalog.isEmpty())
        odbc << QStringLiteral("DATABASE=") + odbcValue(catalog, "数据库名称");
    if (isTrue(cs.value(QStringLiteral("Integrated Security")))) {
        // The integrated login of this platform: Kerberos, no user or password sent.
        odbc << QStringLiteral("Trusted_Connection=Yes");
    } else {
        const QString user = cs.valueOf({"User ID", "UID", "User"});
        if (!user.isEmpty())
            odbc << QStringLiteral("UID=") + odbcValue(user, "用户名");
        const QString password = cs.valueOf({"Password", "PWD"});
        if (cs.contains(QStringLiteral("Password")) || cs.contains(QStringLiteral("PWD")))
            odbc << QStringLiteral("PWD=") + odbcValue(password, "密码");
    }
    // Encryption asked for is required: never fall back to a plain link.
    if (isTrue(cs.value(QStringLiteral("Encrypt"))))
        odbc << QStringLiteral("Encryption=require");
    bool timeoutOk = false;
    const int timeout = cs.value(QStringLiteral("Connect Timeout")).trimmed().toInt(&timeoutOk);
    if (timeoutOk && timeout > 0)
        odbc << QStringLiteral("Timeout=") + QString::number(timeout);
    odbc << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");

    t.kind = Kind::Odbc;
    t.dialect = Dialect::TSql;
    t.odbcString = odbc.join(u';') + u';';
    t.description = host + (port.isEmpty() ? QString() : u',' + port) + u'/' + catalog;
    return t;
}

}  // namespace platform
