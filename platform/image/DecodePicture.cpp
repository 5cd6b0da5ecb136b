/*
 * Decodes picture bytes with QImageReader reading them in place, and checks the size the picture's
 * header declares against the bounds before read() allocates the image. Any refusal returns a null
 * image and, when why is given, sets it to a message saying which check failed.
 */
#include "DecodePicture.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

QImage DecodePicture(QByteArrayView bytes, const char* format, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return QImage();
    };
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());  // read in place
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // When the header gives no valid size, the bound check is skipped and the picture is decoded
    // as it is.
    const QSize declared = reader.size();
    // The pixel product is taken in 64 bits: 8000×8000 passes both side checks, but its 64,000,000
    // pixels exceed 4096×4096 = 16,777,216, so it is refused.
    if (declared.isValid()
        && (declared.width() > kMaxPictureSide || declared.height() > kMaxPictureSide
            || qint64(declared.width()) * declared.height() > kMaxPicturePixels)) {
        return refuse(QStringLiteral("图片太大（%1×%2 像素），超过了允许的最大尺寸：每边最多 %3 像素，总共最多 %4 万像素")
                          .arg(declared.width())
                          .arg(declared.height())
                          .arg(kMaxPictureSide)
                          .arg(kMaxPicturePixels / 10000));
    }
    QImage image = reader.read();
    if (image.isNull())
        return refuse(QStringLiteral("图片数据无法识别（%1）").arg(reader.errorString()));
    return image;
}

}  // namespace platform
