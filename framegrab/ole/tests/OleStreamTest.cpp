// The OLE container stream: header and data copied from a blob, zlib
// inflation with its limits, the compound-file check and the container's
// picture; a seeded mutation loop shows that damaged input only ever ends
// in a tagged error.
#include "CompoundFileBuilder.h"
#include "DecompressStream.h"
#include "OleContainer.h"
#include "OleObjectView.h"
#include "OleStreamError.h"
#include "TOleContainerStream.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#if defined(__SANITIZE_ADDRESS__)
// The heap in use, from the address sanitizer's run-time (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace framegrab;

namespace {

// Compresses with compress(), sized by compressBound, then trims the buffer to the length zlib
// reports. A failure shows as a test failure, not as an exception.
QByteArray zlibOf(const QByteArray& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(raw.constData()), static_cast<uLong>(raw.size())),
              Z_OK);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// Bytes that vary (1, 8, 15, wrapping at 256), so an offset or a swapped source shows up in the
// data.
QByteArray counting(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(i * 7 + 1);
    return b;
}

qint32 at32(const QByteArray& b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }

// The text up to the first ']' with the bracket put back, so only the outer tag is compared.
QString tagOf(const OleStreamError& e) { return e.message().section(QLatin1Char(']'), 0, 0) + QLatin1Char(']'); }

// One row of the table: the source bytes, where the source stands before the load, and the
// arguments passed to LoadFromContainerStream.
struct LoadCase {
    const char* name;
    QByteArray source;
    qint64 startPos;
    bool decompress;
    qint64 size;
    QByteArray expectedData;  // ignored when an error is expected
    bool expectError;
};

}  // namespace

TEST(TOleContainerStreamTest, LoadsHeaderAndDataAsTabled)
{
    const QByteArray ten = counting(10);
    const QByteArray big = counting(5000);
    // The sizes trace through the checks. A 10-byte source at 3 allows 7 bytes, so 8 fails; at 0
    // it allows 10, so 11 fails; 3 GiB already exceeds the 10 bytes at hand. The partial-inflate
    // row inflates everything after position 10 and keeps the first 100 of the 5000 inflated
    // bytes.
    const std::vector<LoadCase> cases = {
        {"ten bytes, size 0", ten, 0, false, 0, ten, false},
        {"empty source", QByteArray(), 0, false, 0, QByteArray(), false},
        {"inflated to N bytes", zlibOf(big), 0, true, 0, big, false},
        {"size 0 rewinds a moved source", ten, 6, false, 0, ten, false},
        {"positive size from the position", ten, 3, false, 4, ten.mid(3, 4), false},
        {"size up to the end", ten, 3, false, 7, ten.mid(3), false},
        {"size beyond the source", ten, 3, false, 8, {}, true},
        {"size beyond from the start", ten, 0, false, 11, {}, true},
        {"size over 2 GiB", ten, 0, false, qint64(3) << 30, {}, true},
        {"inflate part of the source", ten + zlibOf(big), 10, true, 100, big.left(100), false},
        {"not zlib", ten, 0, true, 0, {}, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.source;
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        source.seek(c.startPos);
        TOleContainerStream stream;
        if (c.expectError) {
            try {
                stream.LoadFromContainerStream(source, c.decompress, c.size);
                ADD_FAILURE() << "no error";
            } catch (const OleStreamError& e) {
                EXPECT_EQ(tagOf(e), QStringLiteral("[LoadFromContainerStream]"));
                // The load tag ends in a carriage return, and the inner routine's text follows it.
                EXPECT_TRUE(e.message().contains(QLatin1Char('\r')));
            }
            continue;
        }
        const bool copied = stream.LoadFromContainerStream(source, c.decompress, c.size);
        const QByteArray out = stream.data();
        // An empty source still yields a 12-byte stream with data size 0, but returns false.
        EXPECT_EQ(copied, !c.expectedData.isEmpty());
        ASSERT_EQ(out.size(), c.expectedData.size() + 12);
        EXPECT_EQ(out.left(4), QByteArray("BDOC"));
        EXPECT_EQ(at32(out, 4), 1);
        EXPECT_EQ(at32(out, 8), c.expectedData.size());
        EXPECT_EQ(out.mid(12), c.expectedData);
        EXPECT_EQ(stream.pos(), 0);
    }
}

TEST(TOleContainerStreamTest, SecondLoadRewritesFromTheStart)
{
    QByteArray first = counting(40);
    QByteArray second = QByteArray("abc");
    QBuffer a(&first), b(&second);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    TOleContainerStream stream;
    stream.LoadFromContainerStream(a, false, 0);
    // A moved position must not make the second load write from byte 20.
    stream.seek(20);
    EXPECT_TRUE(stream.LoadFromContainerStream(b, false, 0));
    // 15 bytes: the signature, aspect 1 and size 3, then the data; nothing of the first 52-byte
    // image remains.
    EXPECT_EQ(stream.data(), QByteArray("BDOC") + QByteArray("\x01\0\0\0\x03\0\0\0", 8) + "abc");
}

TEST(DecompressStreamTest, RefusesDamagedOrOversizedStreams)
{
    const QByteArray raw = counting(3000);
    const QByteArray z = zlibOf(raw);
    struct Case {
        const char* name;
        QByteArray input;
        qint64 count;
        qint64 limit;
    };
    // Each row must fail inside DecompressStream. The bomb row is 1 MiB of zeros that compresses
    // small but inflates past a 64 KiB limit.
    const std::vector<Case> cases = {
        {"truncated", z.left(z.size() - 5), -1, kDecompressLimit},
        {"cut in the header", z.left(1), -1, kDecompressLimit},
        {"trailing data", z + "xyz", -1, kDecompressLimit},
        {"count beyond the source", z, z.size() + 1, kDecompressLimit},
        {"bomb over the limit", zlibOf(QByteArray(1 << 20, '\0')), -1, 1 << 16},
        {"empty", QByteArray(), -1, kDecompressLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray in = c.input;
        QBuffer source(&in);
        source.open(QIODevice::ReadOnly);
        QBuffer destination;
        try {
            DecompressStream(source, destination, c.count, c.limit);
            ADD_FAILURE() << "no error";
        } catch (const OleStreamError& e) {
            // DecompressStream is called directly here, so its own tag and text lead the message,
            // with no load tag.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("[DecompressStream]解压缩流出错")));
        }
    }
}

// The sanitizers' allocator tells the heap in use; other builds skip this.
#if defined(__SANITIZE_ADDRESS__)
namespace {
/// A 5-byte sequential source that notes the heap in use when it is first read.
class FiveBytes : public QIODevice {
public:
    size_t heapAtFirstRead = 0;
    bool isSequential() const override { return true; }
protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (heapAtFirstRead == 0)
            heapAtFirstRead = __sanitizer_get_current_allocated_bytes();
        // Hands out five 'x' bytes in all, then 0, so a larger declared count can never be met.
        const qint64 n = std::min<qint64>(max, 5 - m_given);
        std::fill_n(data, n, 'x');
        m_given += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
private:
    qint64 m_given = 0;
};
}  // namespace

TEST(DecompressStreamTest, ADeclaredSizeTakesNoMemoryBeforeItsBytesArrive)
{
    FiveBytes source;
    source.open(QIODevice::ReadOnly);
    QBuffer destination;
    const size_t before = __sanitizer_get_current_allocated_bytes();
    // 184 MiB is declared against 5 bytes, so the call must throw. When the source is first read,
    // the heap may have grown by less than 16 MiB, so nothing was reserved for the declared size
    // up front.
    EXPECT_THROW(DecompressStream(source, destination, 184 * 1024 * 1024), OleStreamError);
    // Zero would mean the source was never read, which would leave the bound untested.
    ASSERT_NE(source.heapAtFirstRead, 0u);
    EXPECT_LT(source.heapAtFirstRead, before + 16 * 1024 * 1024);
}
#endif

TEST(DecompressStreamTest, CutsTheDestinationToTheInflatedBytes)
{
    const QByteArray raw = counting(100000);  // grows the output buffer many times
    QByteArray in = QByteArray("skip") + zlibOf(raw);
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    source.seek(4);
    QBuffer destination;
    // 200000 stale bytes, twice the output: the call must cut the buffer to the 100000 inflated
    // bytes, not just overwrite its front.
    destination.setData(QByteArray(200000, 'x'));
    // A count of -1 inflates to the end of the source; the return value is the number of inflated
    // bytes.
    EXPECT_EQ(DecompressStream(source, destination, -1), raw.size());
    EXPECT_EQ(destination.data(), raw);
    EXPECT_EQ(destination.pos(), raw.size());
    // The 4-byte prefix was skipped by position, and the whole zlib stream was consumed.
    EXPECT_EQ(source.pos(), in.size());
}

TEST(OleContainerTest, ShowsTheCachedBitmapOrAnEmptyFrame)
{
    QImage picture(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            picture.setPixel(x, y, qRgb(x * 5, y * 7, 100));
    const QByteArray pres = test::dibPresentation(picture);
    // Each presentation stream is at least 4688 bytes (40 + 40 + 32 rows of 144), so both sit in
    // regular sectors rather than the mini stream. The second shows that bytes after the DIB are
    // ignored.
    for (const QByteArray& storage : {test::compoundFile(QStringLiteral("\u0002OlePres000"), pres),
                                      test::compoundFile(QStringLiteral("\u0002OlePres000"),
                                                         pres + QByteArray(5000, '\0'))}) {
        OleContainer container;
        LoadOleBlob(container, QVariant(storage));
        ASSERT_TRUE(container.hasObject());
        EXPECT_EQ(container.drawAspect(), 1);
        ASSERT_EQ(container.presentation().size(), picture.size());
        // A bottom-right pixel and a top-row pixel together catch rows read in the wrong order.
        EXPECT_EQ(container.presentation().pixel(47, 31), picture.pixel(47, 31));
        EXPECT_EQ(container.presentation().pixel(3, 0), picture.pixel(3, 0));
    }

    OleContainer container;
    // A stream not named as a presentation gives an object without a bitmap, yet the decoder still
    // returns a frame.
    LoadOleBlob(container, QVariant(test::compoundFile(QStringLiteral("CONTENTS"), counting(300))));
    EXPECT_TRUE(container.hasObject());
    EXPECT_TRUE(container.presentation().isNull());
    const QImage frame = oleBlobDecoder()(test::compoundFile(QStringLiteral("CONTENTS"), counting(300)));
    EXPECT_FALSE(frame.isNull());

    // A QByteArray-typed variant with no bytes must empty a container that held an object.
    LoadOleBlob(container, QVariant(QMetaType(QMetaType::QByteArray)));
    EXPECT_FALSE(container.hasObject());
}

TEST(OleContainerTest, RefusesUnsoundStorage)
{
    const QByteArray good = test::compoundFile(QStringLiteral("CONTENTS"), counting(300));
    QByteArray cyclic = good;
    qToLittleEndian<uint32_t>(1, cyclic.data() + test::kFatOffset + 4);  // directory sector points to itself
    QByteArray outside = good;
    qToLittleEndian<uint32_t>(4000, outside.data() + 0x30);  // directory starts past the data
    // good is 2560 bytes: header, FAT, directory, mini FAT and one mini-stream sector, so cutting
    // at 700 ends inside the FAT. counting(600) does not begin with the signature the builder
    // writes.
    const std::vector<QByteArray> bad = {counting(600), good.left(700), cyclic, outside};
    for (const QByteArray& storage : bad) {
        OleContainer container;
        EXPECT_THROW(LoadOleBlob(container, QVariant(storage)), OleStreamError);
        EXPECT_FALSE(container.hasObject());
    }

    // Twelve bytes, the size of a header, whose signature is not the container's, fed straight to
    // the container.
    QByteArray wrong = QByteArray("XDOC") + QByteArray(8, '\0');
    QBuffer stream(&wrong);
    stream.open(QIODevice::ReadOnly);
    OleContainer container;
    EXPECT_THROW(container.LoadFromStream(stream), OleStreamError);
}

TEST(OleMutationTest, DamagedInputEndsInATaggedError)
{
    const QByteArray z = zlibOf(counting(20000));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray storage = test::compoundFile(QStringLiteral("\u0002OlePres000"), test::dibPresentation(picture));
    // A fixed seed makes the 3000 rounds the same on every run, so a failure can be replayed.
    std::mt19937 random(20261214);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        // Even rounds damage zlib data and go through the stream's inflate path; odd rounds damage
        // the storage image and go through the container.
        const bool zlibRound = round % 2 == 0;
        QByteArray bytes = zlibRound ? z : storage;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            // truncate keeps at least one byte, so the size never reaches 0 and this modulo stays
            // defined.
            const int at = static_cast<int>(random() % static_cast<unsigned>(bytes.size()));
            switch (random() % 3) {
            case 0: bytes[at] = static_cast<char>(random()); break;
            case 1: bytes.truncate(at + 1); break;
            default: bytes.insert(at, static_cast<char>(random())); break;
            }
        }
        try {
            if (zlibRound) {
                QBuffer source(&bytes);
                source.open(QIODevice::ReadOnly);
                TOleContainerStream stream;
                stream.LoadFromContainerStream(source, true, 0);
            } else {
                OleContainer container;
                LoadOleBlob(container, QVariant(bytes));
            }
        } catch (const OleStreamError& e) {
            ++failures;
            EXPECT_TRUE(e.message().startsWith(QLatin1Char('['))) << e.what();
        }
    }
    // Some mutations may still load without error; this only asserts that the error path was
    // reached at all.
    EXPECT_GT(failures, 0);
}
