/*
 * Keeps an ini file as a list of byte lines. parse splits the bytes into lines and toBytes joins
 * them again with CRLF, and every lookup rescans the lines. findSection takes the first header
 * whose name matches by sameName and extends the range up to the next header. findKey then
 * searches that range for the first key=value line of the name. value and keys read through these
 * ranges, while setValue checks all its input before touching a line, then replaces a key, inserts
 * one inside its section or appends a new section.
 */
#include "IniDocument.h"

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; parse has already chopped the CR of each line.
QByteArray trimmed(const QByteArray& bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.mid(begin, end - begin);
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// ASCII letters lower-cased; the byte after a GBK lead byte (0x81-0xFE) is
// part of that character and stays as it is, even when it looks like a letter.
QByteArray foldedName(const QByteArray& name)
{
    // At a lead byte the extra ++i, together with the loop's own, skips the byte after it: in
    // "\xB0\x41" the 0x41 stays, while a lone "A" becomes "a".
    QByteArray out = name;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte >= 0x81 && byte <= 0xFE) {
            ++i;
            continue;
        }
        if (byte >= 'A' && byte <= 'Z')
            out[i] = static_cast<char>(byte - 'A' + 'a');
    }
    return out;
}

/// The section name of a "[name]" line; nullopt for any other line.
std::optional<QByteArray> sectionName(const QByteArray& line)
{
    // Leading blanks are allowed, and text after ']' is ignored, so "[ Main ] x" names "Main". A
    // line with no ']' still opens a section whose name runs to the line's end.
    const QByteArray t = trimmed(line);
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    return trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

struct KeyValue {
    QByteArray key;
    QByteArray value;
};

std::optional<KeyValue> keyValue(const QByteArray& line)
{
    // The first '=' splits the line, so a key cannot hold '=' but a value can: "a=b=c" gives key
    // "a" and value "b=c".
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    const QByteArray key = trimmed(line.left(eq));
    if (key.isEmpty())
        return std::nullopt;
    QByteArray value = trimmed(line.mid(eq + 1));
    // Quotes are dropped only when both ends are the same quote and at least two bytes remain:
    // "\"x'" stays as it is.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return KeyValue{key, value};
}

// Passing '\0' as forbidden adds no extra byte to the check, since NUL is already refused.
void requireStorable(const QByteArray& bytes, const char* what, char forbidden)
{
    for (const char c : bytes) {
        if (c == '\0' || c == '\r' || c == '\n' || (forbidden != '\0' && c == forbidden))
            throw std::invalid_argument(std::string("ini ") + what + " holds a character a profile line cannot keep");
    }
}

}  // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    if (bytes.isEmpty())
        return doc;
    doc.m_lines = bytes.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty last item, which is dropped. A file without a
    // final newline keeps its last line.
    if (bytes.endsWith('\n'))
        doc.m_lines.removeLast();
    for (QByteArray& line : doc.m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const QByteArray& line : m_lines)
        out += line + "\r\n";
    return out;
}

bool IniDocument::sameName(const QByteArray& a, const QByteArray& b)
{
    // Folding never changes the length, so the size test only rules out unequal names early.
    return a.size() == b.size() && foldedName(a) == foldedName(b);
}

QByteArray IniDocument::keyLine(const QByteArray& key, const QByteArray& value)
{
    // A value is quoted when trimming or quote-stripping would change it: the value `"` is written
    // as `"""`, which trims to three quotes, and dropping the outer pair gives back `"`.
    const bool needsQuotes = !value.isEmpty()
        && (isBlank(value.front()) || isBlank(value.back()) || isQuote(value.front()) || isQuote(value.back()));
    return key + '=' + (needsQuotes ? '"' + value + '"' : value);
}

std::optional<IniDocument::SectionRange> IniDocument::findSection(const QByteArray& section) const
{
    const QByteArray wanted = trimmed(section);
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (!name || !sameName(*name, wanted))
            continue;
        SectionRange range{i, i + 1};
        // Any header line ends the range, so a later section with the same name is never joined to
        // this one.
        while (range.end < m_lines.size() && !sectionName(m_lines[range.end]))
            ++range.end;
        return range;
    }
    return std::nullopt;
}

int IniDocument::findKey(const SectionRange& range, const QByteArray& key) const
{
    const QByteArray wanted = trimmed(key);
    for (int i = range.header + 1; i < range.end; ++i) {
        const auto kv = keyValue(m_lines[i]);
        if (kv && sameName(kv->key, wanted))
            return i;
    }
    return -1;
}

std::optional<QByteArray> IniDocument::value(const QByteArray& section, const QByteArray& key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const int line = findKey(*range, key);
    if (line < 0)
        return std::nullopt;
    // keyValue cannot fail here, because findKey matched this very line.
    return keyValue(m_lines[line])->value;
}

void IniDocument::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    // Every check runs before any line changes, so a throw leaves the document as it was.
    requireStorable(section, "section name", ']');
    requireStorable(key, "key name", '=');
    requireStorable(value, "value", '\0');
    const QByteArray name = trimmed(key);
    if (name.isEmpty() || trimmed(section).isEmpty())
        throw std::invalid_argument("ini section and key names must not be blank");
    if (name.startsWith('['))  // the line would read back as a section
        throw std::invalid_argument("ini key name must not begin with '['");
    const QByteArray line = keyLine(name, value);

    const auto range = findSection(section);
    if (!range) {
        m_lines << '[' + trimmed(section) + ']' << line;
        return;
    }
    // findKey trims the key as well, so a key given as " k" replaces an existing "k=" line.
    if (const int existing = findKey(*range, key); existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    int insertAt = range->end;
    // Backs up over blank lines so the key goes before the gap: for [A], x=1, "", [B], end is 3
    // and the key lands at 2.
    while (insertAt > range->header + 1 && trimmed(m_lines[insertAt - 1]).isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

QList<QByteArray> IniDocument::sections() const
{
    QList<QByteArray> names;
    for (const QByteArray& line : m_lines) {
        if (const auto name = sectionName(line))
            names << *name;
    }
    return names;
}

QList<QByteArray> IniDocument::keys(const QByteArray& section) const
{
    QList<QByteArray> names;
    const auto range = findSection(section);
    if (!range)
        return names;
    for (int i = range->header + 1; i < range->end; ++i) {
        if (const auto kv = keyValue(m_lines[i]))
            names << kv->key;
    }
    return names;
}

}  // namespace platform
