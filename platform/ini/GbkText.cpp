#include "GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform {

namespace {

const char* const kGbk = "GBK";

// GBK keeps ASCII as it is, and most of what the programs look up and
// write (section and key names, paths, numbers) is ASCII: such texts skip
// the converter, whose opening loads its tables every time.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr char16_t kKeptByteBase = 0xDC00;

bool isKeptByte(QChar c)
{
    return c.unicode() >= kKeptByteBase + 0x80 && c.unicode() <= kKeptByteBase + 0xFF;
}

/// The one character these bytes are in GBK, exactly; none when they are not one.
std::optional<QChar> gbkCharacter(const QByteArray& bytes)
{
    QStringDecoder decoder(kGbk, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.size() != 1 || text.at(0).isSurrogate() || EncodeGbk(text) != bytes)
        return std::nullopt;
    return text.at(0);
}

}  // namespace

std::optional<QByteArray> EncodeGbk(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(kGbk, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString DecodeGbk(const QByteArray& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kGbk, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString DecodeGbkKeepingBytes(const QByteArray& bytes)
{
    {
        QStringDecoder decoder(kGbk, QStringConverter::Flag::Stateless);
        const QString text = isAscii(bytes) ? QString::fromLatin1(bytes) : decoder.decode(bytes);
        if (!decoder.hasError() && EncodeGbk(text) == bytes)
            return text;
    }
    // Character by character: GBK is one byte (ASCII) or two.
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte < 0x80) {
            text += QChar(byte);
            ++i;
        } else if (const auto pair = i + 1 < bytes.size() ? gbkCharacter(bytes.mid(i, 2)) : std::nullopt) {
            text += *pair;
            i += 2;
        } else if (const auto single = gbkCharacter(bytes.mid(i, 1))) {
            text += *single;
            ++i;
        } else {
            text += QChar(char16_t(kKeptByteBase + byte));
            ++i;
        }
    }
    return text;
}

std::optional<QByteArray> EncodeGbkKeepingBytes(const QString& text)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        const auto run = EncodeGbk(text.mid(runStart, end - runStart));
        if (run)
            bytes += *run;
        return run.has_value();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isKeptByte(text.at(i)))
            continue;
        if (!flush(i))
            return std::nullopt;
        bytes += static_cast<char>(text.at(i).unicode() - kKeptByteBase);
        runStart = i + 1;
    }
    if (!flush(text.size()))
        return std::nullopt;
    return bytes;
}

}  // namespace platform
