/*
 * Binds IniDocument to one path. Each read loads the whole file again, and section and key names
 * become GBK bytes through gbk, which throws IniError for characters GBK lacks. write reads the
 * file, compares the entries, applies them all in memory and hands the finished bytes to
 * FileWriter in a single call.
 */
#include "IniFile.h"

#include "FileWriter.h"
#include "GbkText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

IniError::IniError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

QByteArray IniFile::gbk(const QString& text)
{
    const auto bytes = EncodeGbk(text);
    if (!bytes)
        throw IniError(QStringLiteral("“%1”含有GBK编码不能表示的字符，不能写入配置文件。").arg(text));
    return *bytes;
}

IniDocument IniFile::read() const
{
    // A missing path reads as an empty document, so the first write creates the file. A path that
    // exists but cannot be opened throws instead.
    if (!QFileInfo::exists(m_path))
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("无法读取配置文件“%1”：%2").arg(m_path, file.errorString()));
    return IniDocument::parse(file.readAll());
}

std::optional<QByteArray> IniFile::valueOf(const IniDocument& document, const QString& section,
                                           const QString& key)
{
    return document.value(gbk(section), gbk(key));
}

std::optional<QString> IniFile::textOf(const IniDocument& document, const QString& section, const QString& key)
{
    const auto bytes = valueOf(document, section, key);
    if (!bytes)
        return std::nullopt;
    return DecodeGbk(*bytes);
}

std::optional<QByteArray> IniFile::readBytes(const QString& section, const QString& key) const
{
    return valueOf(read(), section, key);
}

std::optional<QString> IniFile::readText(const QString& section, const QString& key) const
{
    return textOf(read(), section, key);
}

void IniFile::write(const QList<IniEntry>& entries)
{
    IniDocument document = read();
    // The no-change shortcut needs the file to exist, so entries written to a missing file still
    // create it. A missing key compares as nullopt and so counts as a change.
    const bool unchanged = exists() && std::all_of(entries.begin(), entries.end(), [&](const IniEntry& e) {
        return valueOf(document, e.section, e.key) == e.value;
    });
    if (unchanged)  // nothing to write: a file on a full disk is not put at risk for nothing
        return;
    // Both this invalid_argument and an IniError from gbk are thrown while the document is only in
    // memory, so the file on disk is not touched.
    try {
        for (const IniEntry& e : entries)
            document.setValue(gbk(e.section), gbk(e.key), e.value);
    } catch (const std::invalid_argument&) {
        throw IniError(QStringLiteral("配置文件“%1”中不能保存含有换行或空字符的名称或值。").arg(m_path));
    }
    FileWriter::write<IniError>(m_path, document.toBytes(), FileWriter::NewFile::OwnerOnly);
}

void IniFile::writeBytes(const QString& section, const QString& key, const QByteArray& value)
{
    write({IniEntry{section, key, value}});
}

void IniFile::writeText(const QString& section, const QString& key, const QString& value)
{
    // The value is encoded before the file is read, so a text GBK cannot hold fails before any
    // I/O.
    write({IniEntry{section, key, gbk(value)}});
}

}  // namespace platform
