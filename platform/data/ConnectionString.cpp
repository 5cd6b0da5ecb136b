#include "ConnectionString.h"

#include "DbError.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

const QString kMask = QStringLiteral("******");

/// A value of the connection string quoted as the parser reads it.
bool opensQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

/// A value as the masking reads it: quoted, or braced as in the ODBC strings
/// that messages may carry ("PWD={a;b}}c}").
bool opensQuoteOrBrace(QChar c)
{
    return opensQuote(c) || c == u'{';
}

QChar closerOf(QChar opener)
{
    return opener == u'{' ? QChar(u'}') : opener;
}

/// One quoted value at text[i] (an opening '"', '\'' or '{'): its text with
/// every doubled closer standing for one, and the index after its closer
/// (text.size() and closed false when the closer is missing). The parser and
/// the masking both read values through this, so they agree on where a
/// password ends.
struct QuotedValue {
    QString value;
    qsizetype end = 0;
    bool closed = false;
};

QuotedValue readQuoted(const QString& text, qsizetype i)
{
    QuotedValue q;
    const QChar closer = closerOf(text[i]);
    const qsizetype n = text.size();
    ++i;
    while (i < n) {
        if (text[i] == closer) {
            if (i + 1 < n && text[i + 1] == closer) {
                q.value += closer;
                i += 2;
                continue;
            }
            q.end = i + 1;
            q.closed = true;
            return q;
        }
        q.value += text[i++];
    }
    q.end = n;
    return q;
}

qsizetype skipSpaces(const QString& text, qsizetype i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

/// The end of the value that starts at i: past a quoted part and whatever
/// follows it up to the next ';' (or the end when a quote is not closed).
qsizetype valueEnd(const QString& text, qsizetype i)
{
    i = skipSpaces(text, i);
    if (i < text.size() && opensQuoteOrBrace(text[i])) {
        const QuotedValue q = readQuoted(text, i);
        if (!q.closed)
            return text.size();
        i = q.end;
    }
    const qsizetype semicolon = text.indexOf(u';', i);
    return semicolon < 0 ? text.size() : semicolon;
}

/// Whether the text before an '=' (back to the previous ';' or '=') names a
/// password: it holds "password", or its last word is "pwd".
bool namesPassword(QStringView key)
{
    key = key.trimmed();
    if (key.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return true;
    if (!key.endsWith(QLatin1String("pwd"), Qt::CaseInsensitive))
        return false;
    return key.size() == 3 || !key[key.size() - 4].isLetterOrNumber();
}

DbError formatError(int segment, const char* what)
{
    // Only the segment's place is named: its text may be part of a password.
    return DbError(QStringLiteral("连接字符串格式错误：第 %1 段%2。").arg(segment).arg(QString::fromUtf8(what)));
}

}  // namespace

bool ConnectionString::isPasswordKey(const QString& key)
{
    const QString k = key.trimmed().toLower();
    return k.contains(QLatin1String("password")) || k == QLatin1String("pwd");
}

QString ConnectionString::maskPasswords(const QString& text)
{
    // Segments are read as the parser reads them: a key from the start of a
    // segment to its '=', a value to the next ';' unless quotes hide it, so
    // text inside an earlier value (a path holding "pwd='") never passes for
    // a key. A password's value is masked as widely as any reader might take
    // it: to where the parser ends it, or further where a brace (as in ODBC
    // strings) would carry it on. Overlapping masks become one.
    struct Span {
        qsizetype from;
        qsizetype to;
    };
    std::vector<Span> masks;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype equals = i;
        while (equals < text.size() && text[equals] != u'=' && text[equals] != u';')
            ++equals;
        if (equals >= text.size())
            break;
        if (text[equals] == u';') {
            i = equals + 1;
            continue;
        }
        const QStringView key = QStringView(text).mid(i, equals - i);
        const qsizetype start = skipSpaces(text, equals + 1);
        qsizetype parserEnd = 0;  // the ';' (or the end) where the parser ends the segment
        if (start < text.size() && opensQuote(text[start])) {
            const QuotedValue q = readQuoted(text, start);
            if (!q.closed && !namesPassword(key)) {
                // Not a value the parser would take: read on after the '=',
                // so a password further on is still found.
                i = equals + 1;
                continue;
            }
            const qsizetype semicolon = q.closed ? text.indexOf(u';', q.end) : -1;
            parserEnd = semicolon < 0 ? text.size() : semicolon;
        } else {
            const qsizetype semicolon = text.indexOf(u';', start);
            parserEnd = semicolon < 0 ? text.size() : semicolon;
        }
        if (namesPassword(key))
            masks.push_back({equals + 1, std::max(parserEnd, valueEnd(text, equals + 1))});
        i = parserEnd + 1;
    }

    QString out;
    qsizetype copied = 0;  // text before this index is in out
    for (std::size_t m = 0; m < masks.size();) {
        const qsizetype from = masks[m].from;
        qsizetype to = masks[m].to;
        for (++m; m < masks.size() && masks[m].from <= to; ++m)
            to = std::max(to, masks[m].to);
        out += QStringView(text).mid(copied, from - copied);
        out += kMask;
        copied = to;
    }
    out += QStringView(text).mid(copied);
    return out;
}

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int segment = 0;
    while (i < n) {
        ++segment;
        const qsizetype segStart = i;
        // Key: up to '=' or ';'.
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        const QString key = text.mid(segStart, i - segStart).trimmed();
        if (i >= n || text[i] == u';') {
            if (!key.isEmpty())
                throw formatError(segment, "缺少“=”");
            ++i;  // empty segment
            continue;
        }
        if (key.isEmpty())
            throw formatError(segment, "的“=”前缺少名称");
        i = skipSpaces(text, i + 1);
        QString value;
        if (i < n && opensQuote(text[i])) {
            const QuotedValue q = readQuoted(text, i);
            if (!q.closed)
                throw formatError(segment, "的值缺少结束引号");
            value = q.value;
            i = skipSpaces(text, q.end);
            if (i < n && text[i] != u';')
                throw formatError(segment, "的引号之后还有多余的文字");
        } else {
            const qsizetype valueStart = i;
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
