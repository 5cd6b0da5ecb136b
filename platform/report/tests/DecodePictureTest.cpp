// A stored picture's declared size is checked before it is decoded.
#include "DecodePicture.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

/// A BMP file header and info header declaring width × height at 24 bits, no pixels.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

}  // namespace

TEST(DecodePicture, RefusesADeclaredSizeBeyondTheBoundsBeforeDecoding)
{
    struct Case { qint32 width; qint32 height; };
    const Case tooLarge[] = {{8193, 1}, {1, 8193}, {5000, 5000}, {8192, 8192}};
    for (const Case& c : tooLarge) {
        QString why;
        EXPECT_TRUE(platform::DecodePicture(bmpHeader(c.width, c.height), "BMP", &why).isNull());
        EXPECT_TRUE(why.contains(QStringLiteral("%1×%2").arg(c.width).arg(c.height))) << why.toStdString();
        // Called too large, with the limit, not unrecognised.
        EXPECT_TRUE(why.contains(QStringLiteral("太大")) && why.contains(QStringLiteral("8192"))) << why.toStdString();
    }

    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "PNG"));
    const QImage back = platform::DecodePicture(png);
    EXPECT_EQ(back.size(), QSize(640, 480));

    QString why;
    EXPECT_TRUE(platform::DecodePicture(QByteArray("not a picture"), nullptr, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}
