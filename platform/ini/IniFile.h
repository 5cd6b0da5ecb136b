#pragma once
// A private-profile (ini) file on disk, GBK bytes with CRLF lines (the rules
// of reading and changing it are IniDocument's). Several programs share one
// file, each with its own sections, so every write re-reads the file as it
// stands, changes only the keys given and replaces the file in one step
// (FileWriter): a section another program wrote in the meantime survives,
// and a failed write leaves the old file whole. A write that changes no
// value leaves the file untouched (a program that stores its settings at
// every start does not rewrite the file each time).
// A file the writer creates is readable by its owner only (it may hold
// scrambled passwords); an existing file keeps its permissions.
#include "IniDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace platform {

/// A file that cannot be read or replaced, or a text that cannot be stored.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// One key to write: section and key as text, the value as the bytes stored.
struct IniEntry {
    QString section;
    QString key;
    QByteArray value;
};

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    /// The file as it stands now; a missing file reads as an empty one.
    IniDocument read() const;
    /// One value of the file as it stands now; nullopt when missing.
    std::optional<QByteArray> readBytes(const QString& section, const QString& key) const;
    /// The same, decoded from GBK.
    std::optional<QString> readText(const QString& section, const QString& key) const;
    /// One value of a document read before; nullopt when missing.
    static std::optional<QByteArray> valueOf(const IniDocument& document, const QString& section,
                                             const QString& key);
    static std::optional<QString> textOf(const IniDocument& document, const QString& section,
                                         const QString& key);

    /// Re-reads the file, sets every entry in order and replaces the file.
    void write(const QList<IniEntry>& entries);
    void writeBytes(const QString& section, const QString& key, const QByteArray& value);
    void writeText(const QString& section, const QString& key, const QString& value);

    /// The GBK bytes of a text to store; throws IniError naming the text
    /// when a character has no GBK form.
    static QByteArray gbk(const QString& text);

private:
    QString m_path;
};

}  // namespace platform
