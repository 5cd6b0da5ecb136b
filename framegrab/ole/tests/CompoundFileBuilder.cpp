/*
 * Assembles a compound-file image by hand: a 512-byte header, one FAT sector and one directory
 * sector. After them come either a mini FAT sector and the mini stream, or the stream's own
 * sectors. The FAT is built in a vector alongside the body, so its sector numbers must match the
 * order in which the pieces are joined at the end. dibPresentation separately wraps a bottom-up
 * 24-bit DIB in a presentation stream.
 */
#include "CompoundFileBuilder.h"

#include <QtEndian>

#include <vector>

namespace framegrab::test {

namespace {

constexpr int kSector = 512;
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatSect = 0xFFFFFFFD;

void put32(QByteArray& b, int at, uint32_t v) { qToLittleEndian(v, b.data() + at); }
void put16(QByteArray& b, int at, uint16_t v) { qToLittleEndian(v, b.data() + at); }

// A 128-byte directory entry: the name as UTF-16 code units and its byte length counting a
// terminator (8 characters give 18), then the type, no siblings, the child, and the first sector
// and size.
QByteArray entry(const QString& name, int type, uint32_t start, uint32_t size, uint32_t child)
{
    QByteArray e(128, '\0');
    for (int i = 0; i < name.size(); ++i)
        put16(e, 2 * i, name[i].unicode());
    put16(e, 64, static_cast<uint16_t>(2 * (name.size() + 1)));
    e[66] = static_cast<char>(type);
    e[67] = 1;
    put32(e, 68, kFree);
    put32(e, 72, kFree);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

QByteArray padded(QByteArray b, int unit)
{
    // Pads up to the next multiple: 300 bytes gain 212 to reach 512, and 512 bytes gain none.
    b.append(QByteArray((unit - b.size() % unit) % unit, '\0'));
    return b;
}

}  // namespace

QByteArray compoundFile(const QString& name, const QByteArray& data)
{
    // Sector 0: FAT; 1: directory; then, for a small stream, 2: mini FAT and
    // the mini stream from 3; for a large stream, its data from 2.
    const bool mini = data.size() < 4096;
    std::vector<uint32_t> fat{kFatSect, kEnd};
    QByteArray body;
    QByteArray dir;
    uint32_t miniFatStart = kEnd;
    if (mini) {
        // The mini stream uses 64-byte mini sectors: 300 bytes take (300 + 63) / 64 = 5, chained 0
        // to 1 up to 4, then end.
        const int minis = (data.size() + 63) / 64;
        QByteArray miniFat(kSector, '\xFF');
        for (int i = 0; i < minis; ++i)
            put32(miniFat, 4 * i, i + 1 < minis ? uint32_t(i + 1) : kEnd);
        const QByteArray stream = padded(data, kSector);
        fat.push_back(kEnd);  // mini FAT
        const int n = stream.size() / kSector;
        for (int i = 0; i < n; ++i)
            fat.push_back(i + 1 < n ? uint32_t(3 + i + 1) : kEnd);
        body = miniFat + stream;
        miniFatStart = 2;
        // The root entry owns the mini stream (from sector 3, in whole mini sectors) and has the
        // stream, entry 1, as its child.
        dir = entry(QStringLiteral("Root Entry"), 5, 3, uint32_t(minis * 64), 1)
            + entry(name, 2, 0, uint32_t(data.size()), kFree);
    } else {
        const QByteArray stream = padded(data, kSector);
        const int n = stream.size() / kSector;
        // Here the stream's own sectors start at 2. With one FAT sector of 128 entries, at most
        // 126 data sectors fit.
        for (int i = 0; i < n; ++i)
            fat.push_back(i + 1 < n ? uint32_t(2 + i + 1) : kEnd);
        body = stream;
        dir = entry(QStringLiteral("Root Entry"), 5, kEnd, 0, 1) + entry(name, 2, 2, uint32_t(data.size()), kFree);
    }
    dir = padded(dir, kSector);

    QByteArray header(kSector, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(header, 0x18, 0x3E);
    put16(header, 0x1A, 3);
    put16(header, 0x1C, 0xFFFE);
    put16(header, 0x1E, 9);
    put16(header, 0x20, 6);
    // One FAT sector, the directory from sector 1, a 4096-byte mini-stream cutoff matching the
    // choice above, then the mini FAT's start and sector count (none for a large stream).
    put32(header, 0x2C, 1);
    put32(header, 0x30, 1);
    put32(header, 0x34, 0);
    put32(header, 0x38, 4096);
    put32(header, 0x3C, miniFatStart);
    put32(header, 0x40, mini ? 1 : 0);
    put32(header, 0x44, kEnd);
    // In the header's list of FAT sectors only the first slot is used, and it names sector 0.
    for (int i = 0; i < 109; ++i)
        put32(header, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    QByteArray fatSector(kSector, '\xFF');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatSector, static_cast<int>(4 * i), fat[i]);
    return header + fatSector + dir + body;
}

QByteArray dibPresentation(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to 4 bytes: 30 pixels give 90 bytes, rounded up to 92.
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    QByteArray dib(40, '\0');
    put32(dib, 0, 40);
    put32(dib, 4, uint32_t(image.width()));
    put32(dib, 8, uint32_t(image.height()));
    put16(dib, 12, 1);
    put16(dib, 14, 24);
    put32(dib, 20, uint32_t(stride * image.height()));
    // A positive height means bottom-up rows, so the last image row is written first, each pixel
    // as blue, green, red.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row[3 * x] = static_cast<char>(qBlue(p));
            row[3 * x + 1] = static_cast<char>(qGreen(p));
            row[3 * x + 2] = static_cast<char>(qRed(p));
        }
        dib += row;
    }
    QByteArray pres(4 * 10, '\0');
    put32(pres, 0, 0xFFFFFFFF);
    put32(pres, 4, 8);  // CF_DIB
    put32(pres, 8, 4);  // no target device
    put32(pres, 12, 1);
    put32(pres, 16, kFree);
    put32(pres, 28, uint32_t(image.width()));
    put32(pres, 32, uint32_t(image.height()));
    put32(pres, 36, uint32_t(dib.size()));
    return pres + dib;
}

}  // namespace framegrab::test
