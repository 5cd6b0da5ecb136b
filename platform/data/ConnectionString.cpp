#include "ConnectionString.h"

#include "DbError.h"

#include <QRegularExpression>

#include <algorithm>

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

/// One segment as the parser reads it from `start`: its '=' (-1 when it
/// has none), the ';' or end of text that ends it, and where reading goes
/// on. A value whose quote is never closed is none the parser would take:
/// reading goes on after its '=', so a password further on is still found.
struct Segment {
    qsizetype equals = -1;
    qsizetype end = 0;
    qsizetype resumeAt = 0;
};

Segment parserSegment(const QString& text, qsizetype start)
{
    Segment segment;
    qsizetype i = start;
    while (i < text.size() && text[i] != u'=' && text[i] != u';')
        ++i;
    if (i >= text.size() || text[i] == u';') {
        segment.end = std::min(i, text.size());
        segment.resumeAt = segment.end + 1;
        return segment;
    }
    segment.equals = i;
    const qsizetype value = skipSpaces(text, i + 1);
    qsizetype from = value;
    if (value < text.size() && opensQuote(text[value])) {
        const QuotedValue q = readQuoted(text, value);
        if (!q.closed) {
            segment.end = text.size();
            segment.resumeAt = i + 1;
            return segment;
        }
        from = q.end;
    }
    const qsizetype semicolon = text.indexOf(u';', from);
    segment.end = semicolon < 0 ? text.size() : semicolon;
    segment.resumeAt = segment.end + 1;
    return segment;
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

namespace {

/// Masks the passwords of the segments as the parser reads them.
QString maskParsedPasswords(const QString& text)
{
    // Segments are read as the parser reads them (parserSegment), so text
    // inside an earlier value (a path holding "pwd='") never passes for a
    // key. A password's value is masked as widely as any reader might take
    // it: to where the parser ends it, or further where a brace (as in ODBC
    // strings) carries it on; a mask that reaches into a later segment takes
    // that segment whole, so what follows a mask is read alike before and
    // after masking.
    QString out;
    qsizetype copied = 0;  // text before this index is in out
    qsizetype i = 0;
    while (i < text.size()) {
        const Segment segment = parserSegment(text, i);
        if (segment.equals < 0 || !namesPassword(QStringView(text).mid(i, segment.equals - i))) {
            i = segment.resumeAt;
            continue;
        }
        const qsizetype wide = valueEnd(text, segment.equals + 1);
        qsizetype end = segment.end;
        while (end < wide && end < text.size())
            end = parserSegment(text, end + 1).end;
        out += QStringView(text).mid(copied, segment.equals + 1 - copied);
        out += kMask;
        copied = end;
        i = end + 1;
    }
    out += QStringView(text).mid(std::min(copied, text.size()));
    return out;
}

bool endsLooseKey(QChar c)
{
    return c == u';' || c == u'=' || c == u'\'' || c == u'"' || c == u'{' || c == u'\r' || c == u'\n'
        || c == u'“' || c == u'”';
}

bool endsLooseValue(QChar c)
{
    return c == u';' || c == u'\'' || c == u'"' || c == u'}' || c == u'\r' || c == u'\n' || c == u'”';
}

/// Masks every value still written after a password key, wherever it
/// stands: inside another quoted value too ("Initial Catalog='db;pwd=x'"),
/// where a reader other than the parser would still see a password. A value
/// is masked past its closing quote, if any, up to the next ';' or quote.
QString maskLoosePasswords(const QString& text)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype equals = text.indexOf(u'='); equals >= 0; equals = text.indexOf(u'=', equals + 1)) {
        if (equals < copied)
            continue;
        qsizetype keyStart = equals;
        while (keyStart > copied && !endsLooseKey(text[keyStart - 1]))
            --keyStart;
        if (!namesPassword(QStringView(text).mid(keyStart, equals - keyStart)))
            continue;
        const qsizetype value = skipSpaces(text, equals + 1);
        qsizetype end = value;
        bool quoted = false;
        if (value < text.size() && opensQuoteOrBrace(text[value])) {
            const QuotedValue q = readQuoted(text, value);
            quoted = q.closed;
            if (quoted)
                end = q.end;
        }
        if (!quoted)
            end = value < text.size() && opensQuoteOrBrace(text[value]) ? value + 1 : value;
        // Whatever follows up to the next separator goes too: a doubled quote
        // inside another value ends the quoted part early.
        while (end < text.size() && !endsLooseValue(text[end]))
            ++end;
        if (QStringView(text).mid(value, end - value) == kMask)
            continue;
        out += QStringView(text).mid(copied, equals + 1 - copied);
        out += kMask;
        copied = end;
        equals = end - 1;
    }
    out += QStringView(text).mid(copied);
    return out;
}

}  // namespace

QString ConnectionString::maskPasswords(const QString& text)
{
    // A mask can end a quoted value early or late ("e='PWD={';…" loses its
    // closing quote to the mask), and the text then reads differently: a
    // key hidden inside a value becomes one. Masking again until nothing
    // changes makes masked text mask to itself, so it can be shown, logged
    // and masked again without another piece going. Each round only puts
    // masks in; a handful of rounds settles the most tangled text.
    constexpr int kMostRounds = 64;
    QString masked = maskLoosePasswords(maskParsedPasswords(text));
    for (int round = 1; round < kMostRounds; ++round) {
        QString again = maskLoosePasswords(maskParsedPasswords(masked));
        if (again == masked)
            break;
        masked = std::move(again);
    }
    return masked;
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
    // A password may also stand inside another key's quoted value.
    return maskPasswords(parts.join(u';'));
}

}  // namespace platform
