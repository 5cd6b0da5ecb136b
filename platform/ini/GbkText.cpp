#include "GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {
const char* const kGbk = "GBK";
}

std::optional<QByteArray> EncodeGbk(const QString& text)
{
    QStringEncoder encoder(kGbk, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString DecodeGbk(const QByteArray& bytes)
{
    QStringDecoder decoder(kGbk, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace platform
