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

/// The text of GBK bytes with every byte kept, for values that must come
/// back byte for byte (a stored password): a byte that is no part of a GBK
/// character (a lone lead byte, a lead byte before a byte that cannot
/// follow it) becomes U+DC00 + the byte, a lone surrogate no real text
/// holds, and EncodeGbkKeepingBytes turns it back into that byte.
QString DecodeGbkKeepingBytes(const QByteArray& bytes);
/// The bytes of a text DecodeGbkKeepingBytes made, or of any text GBK
/// holds; nullopt when a character has no GBK form.
std::optional<QByteArray> EncodeGbkKeepingBytes(const QString& text);

}  // namespace platform
