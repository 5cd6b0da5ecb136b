#include "ConnectionString.h"

#include "DbError.h"

#include <QRegularExpression>

namespace platform {

namespace {

const QString kMask = QStringLiteral("******");

QString describeSegment(const QString& segment)
{
    return ConnectionString::maskPasswords(segment.trimmed());
}

}  // namespace

bool ConnectionString::isPasswordKey(const QString& key)
{
    const QString k = key.trimmed().toLower();
    return k.contains(QLatin1String("password")) || k == QLatin1String("pwd");
}

QString ConnectionString::maskPasswords(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(((?:[^;=]*password[^;=]*|\s*pwd\s*)=)\s*("(?:[^"]|"")*"?|'(?:[^']|'')*'?|\{[^}]*\}?|[^;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(re, QStringLiteral("\\1") + kMask);
    return out;
}

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const int segStart = i;
        // Key: up to '=' or ';'.
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        const QString key = text.mid(segStart, i - segStart).trimmed();
        if (i >= n || text[i] == u';') {
            if (!key.isEmpty())
                throw DbError(QStringLiteral("连接字符串格式错误：“%1”缺少“=”。").arg(describeSegment(key)));
            ++i;  // empty segment
            continue;
        }
        if (key.isEmpty()) {
            // The value of a nameless part may well be a password: name its place only.
            throw DbError(QStringLiteral("连接字符串格式错误：第 %1 个字符处的“=”前缺少名称。").arg(i + 1));
        }
        ++i;  // '='
        while (i < n && text[i].isSpace())
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                throw DbError(QStringLiteral("连接字符串格式错误：“%1”的值缺少结束引号。").arg(key));
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && text[i] != u';')
                throw DbError(QStringLiteral("连接字符串格式错误：“%1”的引号之后还有多余的文字。").arg(key));
        } else {
            const int valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        ++i;  // ';' or end
        cs.setValue(key, value);
    }
    return cs;
}

bool ConnectionString::contains(const QString& key) const
{
    for (const auto& e : m_entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectionString::value(const QString& key) const
{
    for (const auto& e : m_entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0)
            return e.second;
    return QString();
}

QString ConnectionString::valueOf(std::initializer_list<const char*> keys) const
{
    for (const char* k : keys)
        if (contains(QLatin1String(k)))
            return value(QLatin1String(k));
    return QString();
}

void ConnectionString::setValue(const QString& key, const QString& value)
{
    for (auto& e : m_entries) {
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

namespace {
QString quoted(const QString& v)
{
    if (!v.contains(u';') && !v.startsWith(u'"') && !v.startsWith(u'\'') && v.trimmed() == v)
        return v;
    QString q = v;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
}  // namespace

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto& e : m_entries)
        parts << e.first + u'=' + quoted(e.second);
    return parts.join(u';');
}

QString ConnectionString::masked() const
{
    QStringList parts;
    for (const auto& e : m_entries)
        parts << e.first + u'=' + (isPasswordKey(e.first) && !e.second.isEmpty() ? kMask : quoted(e.second));
    return parts.join(u';');
}

}  // namespace platform
