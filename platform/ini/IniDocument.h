#pragma once
// One private-profile (ini) file held in memory as its lines of bytes, read
// and changed the way the Windows profile routines did:
//  - "[section]" lines open sections; "key=value" lines inside them hold the
//    values; every other line (comments, blank lines, text before the first
//    section) is kept untouched;
//  - section and key names match without regard to the case of ASCII
//    letters (the second byte of a GBK character is never folded); the
//    first section and the first key of a name count;
//  - a value is read trimmed of blanks and tabs, then one pair of the same
//    surrounding quotes (" or ') is dropped; there are no escapes;
//  - a new key goes after the last non-blank line of its section, a new
//    section at the end; lines keep their order and are written with CRLF.
// Values are bytes: a scrambled value need not be valid GBK, and decoding
// and encoding it again could change it.
//
// A value whose first or last byte is a blank, a tab or a quote is written
// inside double quotes, so reading gives back exactly the bytes written.
#include <QByteArray>
#include <QList>

#include <optional>
#include <stdexcept>

namespace platform {

class IniDocument {
public:
    /// The lines of a file's bytes ("\r\n" or "\n" line ends).
    static IniDocument parse(const QByteArray& bytes);
    /// The file's bytes: every line followed by "\r\n".
    QByteArray toBytes() const;

    /// The value of a key; nullopt when the section or key is missing.
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    /// Sets a key, adding the key or the section when missing. Throws
    /// std::invalid_argument when a name or the value holds NUL, CR or LF,
    /// a section name holds "]", or a key name holds "=" or begins with "["
    /// (the line would read back as something else).
    void setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    /// Section names in file order (as spelled in the file).
    QList<QByteArray> sections() const;
    /// Key names of the first section of that name, in file order.
    QList<QByteArray> keys(const QByteArray& section) const;

    /// Whether two names are the same for the profile routines.
    static bool sameName(const QByteArray& a, const QByteArray& b);
    /// The line a value is written as (quoted when needed, see above).
    static QByteArray keyLine(const QByteArray& key, const QByteArray& value);

private:
    struct SectionRange {
        int header = -1;  ///< line of "[section]"
        int end = 0;      ///< first line after the section
    };
    std::optional<SectionRange> findSection(const QByteArray& section) const;
    /// The line of a key within a section, -1 when missing.
    int findKey(const SectionRange& range, const QByteArray& key) const;

    QList<QByteArray> m_lines;
};

}  // namespace platform
