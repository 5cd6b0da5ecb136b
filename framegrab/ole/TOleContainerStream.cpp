/*
 * Builds the container stream in memory. LoadFromContainerStream puts a source's bytes, inflated
 * first when asked, behind a 12-byte little-endian header and replaces the buffer's whole
 * contents. LoadIntoContainer then rewinds and hands the stream to an OleContainer. An
 * OleStreamError raised while loading is thrown again with the load tag in front of its text.
 */
#include "TOleContainerStream.h"

#include "DecompressStream.h"
#include "OleContainer.h"
#include "OleStreamError.h"

#include <QtEndian>

#include <limits>

namespace framegrab {

namespace {

const QString kLoadTag = QStringLiteral("[LoadFromContainerStream]从流中装载数据失败！\r");

void putInt32(char* at, qint32 value) { qToLittleEndian(value, at); }

}  // namespace

TOleContainerStream::TOleContainerStream()
{
    InitHeader(m_header);
    open(QIODevice::ReadWrite);
}

void TOleContainerStream::InitHeader(Header& header) const
{
    header.signature = kSignature;
    header.drawAspect = m_drawAspect;
    header.dataSize = 0;
}

bool TOleContainerStream::LoadFromContainerStream(QIODevice& source, bool decompress, qint64 size)
{
    bool copiedAny = false;
    try {
        // Only a size of 0 or less rewinds; a positive size counts from where the source already
        // stands.
        if (size <= 0 && !source.seek(0))
            throw OleStreamError(QStringLiteral("无法回到源流的开头"));
        QBuffer inflated;
        QIODevice* from = &source;
        if (decompress) {
            DecompressStream(source, inflated, -1);
            inflated.seek(0);
            from = &inflated;
        }
        // Counted from the current position: a 10-byte source at position 3 has 7 bytes, so a size
        // of 8 throws.
        const qint64 available = from->size() - from->pos();
        if (size <= 0)
            size = available;
        if (size > available)
            throw OleStreamError(QStringLiteral("要求 %1 字节，源流只有 %2 字节").arg(size).arg(available));
        // Keeps the data plus the header within qint32, the width of the header's data-size field.
        if (size > std::numeric_limits<qint32>::max() - kHeaderSize)
            throw OleStreamError(QStringLiteral("数据超过 2 GiB"));

        InitHeader(m_header);
        m_header.dataSize = static_cast<qint32>(size);
        QByteArray bytes(static_cast<qsizetype>(size + kHeaderSize), Qt::Uninitialized);
        putInt32(bytes.data(), m_header.signature);
        putInt32(bytes.data() + 4, m_header.drawAspect);
        putInt32(bytes.data() + 8, m_header.dataSize);
        qint64 copied = 0;
        while (copied < size) {
            const qint64 n = from->read(bytes.data() + kHeaderSize + copied, size - copied);
            if (n <= 0)
                throw OleStreamError(QStringLiteral("读取源流失败"));
            copied += n;
        }
        // setData needs a closed buffer. Reopening means each load replaces any earlier one in
        // full, whatever the old position was.
        close();
        setData(bytes);
        open(QIODevice::ReadWrite);
        copiedAny = copied > 0;
    } catch (const OleStreamError& e) {
        seek(0);
        throw OleStreamError(kLoadTag + e.message());
    }
    seek(0);
    return copiedAny;
}

int TOleContainerStream::LoadIntoContainer(QWidget* control)
{
    if (auto* container = qobject_cast<OleContainer*>(control)) {
        seek(0);
        container->LoadFromStream(*this);
    }
    return 0;
}

}  // namespace framegrab
