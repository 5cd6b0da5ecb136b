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

}  // namespace platform
