#include "DecompressStream.h"

#include "OleStreamError.h"

#include <QBuffer>
#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace framegrab {

namespace {

const QString kTag = QStringLiteral("[DecompressStream]解压缩流出错(源流大小默认为流体积－流当前位置)！\r");

[[noreturn]] void fail(const QString& why) { throw OleStreamError(kTag + why); }

// zlib's z_stream owns internal state that must be freed on every way out.
class Inflater {
public:
    Inflater()
    {
        if (inflateInit(&m_stream) != Z_OK)
            fail(QStringLiteral("无法初始化解压缩"));
    }
    ~Inflater() { inflateEnd(&m_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream& stream() { return m_stream; }

private:
    z_stream m_stream{};
};

/// The count bytes, read in pieces: a declared count is not trusted for
/// memory before the bytes are there (a 5-byte source may declare 184 MB).
QByteArray readExactly(QIODevice& source, qint64 count)
{
    if (count > std::numeric_limits<uInt>::max() || count > kDecompressLimit)
        fail(QStringLiteral("源数据过大"));
    const auto shortOf = [count](qint64 got) {
        fail(QStringLiteral("源流只有 %1 字节，不足 %2 字节").arg(got).arg(count));
    };
    if (!source.isSequential() && source.size() - source.pos() < count)
        shortOf(std::max<qint64>(0, source.size() - source.pos()));
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray input;
    while (input.size() < count) {
        const QByteArray piece = source.read(std::min<qint64>(kPiece, count - input.size()));
        if (piece.isEmpty())
            shortOf(input.size());
        input += piece;
    }
    return input;
}

}  // namespace

qint64 DecompressStream(QIODevice& source, QBuffer& destination, qint64 count, qint64 limit)
{
    if (count < 0)
        count = std::max<qint64>(0, source.size() - source.pos());
    const QByteArray input = readExactly(source, count);

    // The output starts at the input size rounded up to 256 bytes and grows
    // geometrically, so a large stream is inflated in linear time.
    const qint64 start = std::clamp<qint64>((count + 255) / 256 * 256, 256, limit > 0 ? limit : 256);
    QByteArray output(static_cast<qsizetype>(start), Qt::Uninitialized);

    Inflater inflater;
    z_stream& z = inflater.stream();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    z.avail_in = static_cast<uInt>(input.size());
    qint64 produced = 0;
    for (;;) {
        if (produced == output.size()) {
            if (output.size() >= limit)
                fail(QStringLiteral("解压后超过 %1 字节的上限").arg(limit));
            const qint64 grown = std::min<qint64>(limit, output.size() * 2);
            output.resize(static_cast<qsizetype>(grown));
        }
        const qint64 room = std::min<qint64>(output.size() - produced, std::numeric_limits<uInt>::max());
        z.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
        z.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        if (rc == Z_STREAM_END) {
            if (z.avail_in != 0)
                fail(QStringLiteral("压缩数据之后还有 %1 字节多余数据").arg(z.avail_in));
            break;
        }
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            fail(QStringLiteral("压缩数据不完整"));
        if (rc != Z_OK)
            fail(QStringLiteral("压缩数据无效：%1").arg(QString::fromLatin1(z.msg ? z.msg : "")));
    }
    output.truncate(static_cast<qsizetype>(produced));

    if (destination.isOpen())
        destination.close();
    destination.setData(output);
    if (!destination.open(QIODevice::ReadWrite) || !destination.seek(destination.size()))
        fail(QStringLiteral("无法写入目标流"));
    return destination.size();
}

}  // namespace framegrab
