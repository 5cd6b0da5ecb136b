/*
 * Loads an OLE container stream into a widget that shows the object's stored picture.
 * LoadFromStream reads the container header and checks its data size against the bytes available.
 * It then parses the data as a compound file and, when a presentation stream is present, turns
 * that stream's DIB into a QImage through presentationBitmap. render scales that image, or draws a
 * blank frame, and paintEvent paints the result. A malformed container or storage throws
 * OleStreamError, while a presentation that does not parse just leaves the picture empty.
 */
#include "OleContainer.h"

#include "CompoundFile.h"
#include "DecodePicture.h"
#include "OleStreamError.h"
#include "TOleContainerStream.h"

#include <QIODevice>
#include <QPainter>
#include <QtEndian>

namespace framegrab {

namespace {

// Only presentations in this clipboard format are decoded; any other format yields an empty image.
constexpr uint32_t kClipboardFormatDib = 8;
// The size of the BMP file header that is built in front of the DIB, so the bytes can be decoded
// as a BMP file.
constexpr qint64 kBitmapFileHeaderSize = 14;
const QString kPresentationStream = QStringLiteral("\u0002OlePres000");

[[noreturn]] void fail(const QString& why) { throw OleStreamError(QStringLiteral("[OleContainer]") + why); }

// A little-endian reader that refuses to run past its bytes.
class Reader {
public:
    // Only a reference is kept, so the bytes must outlive the Reader.
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool u32(uint32_t& out)
    {
        if (m_at + 4 > m_bytes.size())
            return false;
        out = qFromLittleEndian<uint32_t>(m_bytes.constData() + m_at);
        m_at += 4;
        return true;
    }
    bool skip(qint64 n)
    {
        // Each read checks its bounds and returns false instead of throwing, so presentationBitmap
        // can fall back to an empty image.
        if (n < 0 || m_at + n > m_bytes.size())
            return false;
        m_at += n;
        return true;
    }
    qint64 at() const { return m_at; }

private:
    const QByteArray& m_bytes;
    qint64 m_at = 0;
};

}  // namespace

QImage presentationBitmap(const QByteArray& pres)
{
    Reader r(pres);
    uint32_t marker = 0, format = 0, targetDevice = 0, word = 0, size = 0;
    if (!r.u32(marker) || (marker != 0xFFFFFFFF && marker != 0xFFFFFFFE))
        return {};
    if (!r.u32(format) || format != kClipboardFormatDib)
        return {};
    // The target device length counts its own four bytes, so a value below 4 skips nothing and a
    // larger one skips the remainder.
    if (!r.u32(targetDevice) || (targetDevice >= 4 && !r.skip(qint64(targetDevice) - 4)))
        return {};
    for (int i = 0; i < 6; ++i)  // aspect, lindex, advf, reserved, width, height
        if (!r.u32(word))
            return {};
    // The size must fit in what remains and be at least 40, so the header fields read below, at
    // offsets up to 35, stay inside dib.
    if (!r.u32(size) || qint64(size) > pres.size() - r.at() || size < 40)
        return {};
    const QByteArray dib = pres.mid(r.at(), size);
    const uint32_t headerSize = qFromLittleEndian<uint32_t>(dib.constData());
    const uint16_t bitCount = qFromLittleEndian<uint16_t>(dib.constData() + 14);
    const uint32_t compression = qFromLittleEndian<uint32_t>(dib.constData() + 16);
    uint32_t colours = qFromLittleEndian<uint32_t>(dib.constData() + 32);
    // A zero colour count means the full palette when there are 8 bits or fewer per pixel; for
    // example, 8 bits gives 256.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    if (headerSize < 40 || headerSize > size || colours > 256)
        return {};
    // This is the offset of the pixel data in the built file: a 40-byte header with 256 colours
    // gives 14 + 40 + 1024 = 1078.
    qint64 offset = kBitmapFileHeaderSize + headerSize + qint64(colours) * 4;
    if (compression == 3 && headerSize == 40)  // three bit-field masks follow
        offset += 12;
    QByteArray file(kBitmapFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(kBitmapFileHeaderSize + size), file.data() + 2);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(offset), file.data() + 10);
    return platform::DecodePicture(file + dib, "BMP");
}

OleContainer::OleContainer(QWidget* parent) : QWidget(parent) {}

void OleContainer::LoadFromStream(QIODevice& stream)
{
    // The object is cleared first, so a throw below leaves nothing from the previous load.
    DestroyObject();
    const QByteArray header = stream.read(TOleContainerStream::kHeaderSize);
    if (header.size() != TOleContainerStream::kHeaderSize
        || qFromLittleEndian<qint32>(header.constData()) != TOleContainerStream::kSignature)
        fail(QStringLiteral("不是 OLE 容器流"));
    const qint32 dataSize = qFromLittleEndian<qint32>(header.constData() + 8);
    // The size is compared with the available bytes before reading, so the read below cannot come
    // up short.
    if (dataSize < 0 || dataSize > stream.bytesAvailable())
        fail(QStringLiteral("容器流的数据大小与内容不符"));
    const CompoundFile storage(stream.read(dataSize));
    if (const auto pres = storage.stream(kPresentationStream))
        m_presentation = presentationBitmap(*pres);
    // The draw aspect and m_hasObject are set only after the storage has parsed.
    m_drawAspect = qFromLittleEndian<qint32>(header.constData() + 4);
    m_hasObject = true;
    update();
}

void OleContainer::DestroyObject()
{
    m_hasObject = false;
    m_drawAspect = 0;
    m_presentation = QImage();
    update();
}

QImage OleContainer::render(QSize size) const
{
    if (!m_presentation.isNull())
        return m_presentation.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The frame is at least 2 by 2, so the border rectangle shrunk by one pixel is never empty.
    QImage frame(size.expandedTo(QSize(2, 2)), QImage::Format_RGB32);
    frame.fill(Qt::white);
    if (m_hasObject) {
        QPainter p(&frame);
        p.setPen(Qt::gray);
        p.drawRect(frame.rect().adjusted(0, 0, -1, -1));
    }
    return frame;
}

void OleContainer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), render(size()));
}

}  // namespace framegrab
