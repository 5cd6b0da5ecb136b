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

}  // namespace

qint64 DecompressStream(QIODevice& source, QBuffer& destination, qint64 count, qint64 limit)
{
    if (count < 0)
        count = std::max<qint64>(0, source.size() - source.pos());
    if (count > kDecompressLimit)
        fail(QStringLiteral("源数据过大"));
    const auto shortOf = [count](qint64 got) {
        fail(QStringLiteral("源流只有 %1 字节，不足 %2 字节").arg(got).arg(count));
    };
    if (!source.isSequential() && source.size() - source.pos() < count)
        shortOf(std::max<qint64>(0, source.size() - source.pos()));

    // The source is inflated as it is read, a piece at a time through one
    // buffer: a declared count takes no memory before its bytes are there
    // (a 5-byte source may declare 184 MB), and no byte is copied twice.
    constexpr qint64 kPiece = 256 * 1024;
    QByteArray piece(static_cast<qsizetype>(std::clamp<qint64>(count, 1, kPiece)), Qt::Uninitialized);
    qint64 read = 0;
    const auto readPiece = [&]() -> qint64 {
        const qint64 n = source.read(piece.data(), std::min<qint64>(piece.size(), count - read));
        if (n <= 0)
            shortOf(read);
        read += n;
        return n;
    };

    // The output starts at the declared count where the source was seen to
    // hold it, else at four pieces at most (a declared count is not trusted
    // for memory), and doubles when full up to the limit: a large stream is
    // inflated in linear time (the growth reallocates in place where it
    // can), and a bomb stops at the limit.
    const qint64 expected = source.isSequential() ? std::min(count, kPiece) * 4 : count;
    const qint64 start = std::clamp<qint64>((expected + 255) / 256 * 256, 256, limit > 0 ? limit : 256);
    QByteArray output(static_cast<qsizetype>(start), Qt::Uninitialized);

    Inflater inflater;
    z_stream& z = inflater.stream();
    qint64 produced = 0;
    for (;;) {
        if (z.avail_in == 0 && read < count) {
            z.avail_in = static_cast<uInt>(readPiece());
            z.next_in = reinterpret_cast<Bytef*>(piece.data());
        }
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
            // What follows the stream is read, within the count, only to
            // tell a short source from trailing data.
            while (read < count)
                readPiece();
            const qint64 trailing = count - static_cast<qint64>(z.total_in);
            if (trailing != 0)
                fail(QStringLiteral("压缩数据之后还有 %1 字节多余数据").arg(trailing));
            break;
        }
        // Room left and nothing more to read, yet the stream goes on.
        const bool inputDone = z.avail_in == 0 && read == count;
        if ((rc == Z_OK || rc == Z_BUF_ERROR) && inputDone && z.avail_out != 0)
            fail(QStringLiteral("压缩数据不完整"));
        if (rc != Z_OK && rc != Z_BUF_ERROR)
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
