#pragma once
// Text to and from GBK (code page 936), the encoding of the installation's
// ini files. Encoding is strict: a character GBK cannot hold is an error, not
// a silent "?".
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

/// The GBK bytes of a text; nullopt when a character has no GBK form.
std::optional<QByteArray> EncodeGbk(const QString& text);
/// The text of GBK bytes; a byte sequence that is not GBK becomes U+FFFD.
QString DecodeGbk(const QByteArray& bytes);

}  // namespace platform
