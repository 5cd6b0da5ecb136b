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
    const QSize declared = reader.size();
    if (declared.isValid()
        && (declared.width() > kMaxPictureSide || declared.height() > kMaxPictureSide
            || qint64(declared.width()) * declared.height() > kMaxPicturePixels)) {
        return refuse(QStringLiteral("图片尺寸 %1×%2 超出可以显示的范围").arg(declared.width()).arg(declared.height()));
    }
    QImage image = reader.read();
    if (image.isNull())
        return refuse(QStringLiteral("图片数据无法识别（%1）").arg(reader.errorString()));
    return image;
}

}  // namespace platform
