#pragma once
// Pictures read from a database or a stored object are outside input: a few
// bytes can declare an image of any size. The declared size is read from the
// picture's header first, and a picture larger than kMaxPictureSide on a
// side or kMaxPicturePixels in all is refused before anything is decoded
// (a 2.5 KB object would otherwise ask for a 128 MB image). The bounds are
// well above any examination photo or scanned form.
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = qint64(4096) * 4096;

/// The picture in bytes (format: a Qt format name, or null to tell it from
/// the bytes). A null image when the bytes hold no picture Qt can read or one
/// beyond the bounds; why, when given, then says which in Chinese.
QImage DecodePicture(QByteArrayView bytes, const char* format = nullptr, QString* why = nullptr);

}  // namespace platform
