/*
 * Parses a compound-file image held in memory into a FAT, a list of used directory entries, a mini
 * FAT and a mini stream, all built in the constructor, so that stream() only walks tables that
 * have already been checked. The constructor checks the header first. readFat then gathers the FAT
 * sector numbers from the header list and the DIFAT chain. readDirectory follows the directory
 * chain through that FAT, and readMiniStream loads the root entry's stream and the mini FAT. The
 * steps must run in this order because each one uses a table built by an earlier one. Any
 * inconsistency throws OleStreamError.
 */
#include "CompoundFile.h"

#include "OleStreamError.h"

#include <QtEndian>

#include <algorithm>

namespace framegrab {

namespace {

constexpr char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
// Ends a sector chain. Any other value that is not a sector inside the data makes chain() throw.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr qint64 kHeaderSize = 512;
// Mini sectors are 64 bytes (1 << 6), and the header must declare exactly this shift.
constexpr int kMiniSectorShift = 6;
constexpr int kEntrySize = 128;
// The header lists at most this many FAT sector numbers; any further ones come from the DIFAT
// chain.
constexpr int kHeaderDifatCount = 109;
constexpr int kTypeStream = 2;
constexpr int kTypeRoot = 5;

// Every failure throws, so no half-parsed CompoundFile is ever constructed.
[[noreturn]] void fail(const QString& why)
{
    throw OleStreamError(QStringLiteral("[CompoundFile]OLE 对象的存储数据无效：") + why);
}

}  // namespace

CompoundFile::CompoundFile(QByteArray image) : m_image(std::move(image))
{
    // The image must hold the whole 512-byte header and start with the signature before any header
    // field is read.
    if (m_image.size() < kHeaderSize || !m_image.startsWith(QByteArray(kSignature, sizeof kSignature)))
        fail(QStringLiteral("缺少复合文件头"));
    if (u16(0x1C) != 0xFFFE)
        fail(QStringLiteral("字节顺序标记错误"));
    m_sectorShift = u16(0x1E);
    if (m_sectorShift != 9 && m_sectorShift != 12)
        fail(QStringLiteral("扇区大小错误"));
    if (u16(0x20) != kMiniSectorShift)
        fail(QStringLiteral("小扇区大小错误"));
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // Sector s starts at (s + 1) * sectorSize, after the header sector. A 2560-byte image with
    // 512-byte sectors holds (2560 - 512) / 512 = 4 whole sectors, numbered 0 to 3; a trailing
    // partial sector is not counted.
    m_sectorCount = static_cast<uint32_t>(std::max<qint64>(0, (m_image.size() - sectorSize) / sectorSize));
    m_miniCutoff = u32(0x38);
    // The order matters: the directory is found through the FAT, and the mini stream comes from
    // the first directory entry.
    readFat();
    readDirectory();
    readMiniStream();
}

uint32_t CompoundFile::u32(qint64 offset) const
{
    if (offset < 0 || offset + 4 > m_image.size())
        fail(QStringLiteral("数据被截断"));
    return qFromLittleEndian<uint32_t>(m_image.constData() + offset);
}

uint16_t CompoundFile::u16(qint64 offset) const
{
    if (offset < 0 || offset + 2 > m_image.size())
        fail(QStringLiteral("数据被截断"));
    return qFromLittleEndian<uint16_t>(m_image.constData() + offset);
}

std::vector<uint32_t> CompoundFile::chain(uint32_t start, const std::vector<uint32_t>& table,
                                          uint32_t sectorCount) const
{
    std::vector<uint32_t> sectors;
    // A sector met twice means the chain loops, so a chain can hold at most sectorCount sectors.
    std::vector<bool> seen(sectorCount, false);
    for (uint32_t s = start; s != kEndOfChain;) {
        // Bounding by both the sector count and the table's length lets one walk serve the FAT and
        // the mini FAT, whose table length need not match the sectors it covers.
        if (s >= sectorCount || s >= table.size())
            fail(QStringLiteral("扇区链指向数据之外"));
        if (seen[s])
            fail(QStringLiteral("扇区链成环"));
        seen[s] = true;
        sectors.push_back(s);
        s = table[s];
    }
    return sectors;
}

QByteArray CompoundFile::readSectors(const std::vector<uint32_t>& sectors, uint64_t size) const
{
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // A declared size that the chain cannot hold is refused before any memory is reserved for it.
    if (size > uint64_t(sectors.size()) * uint64_t(sectorSize))
        fail(QStringLiteral("流的大小超出其扇区链"));
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size));
    for (uint32_t s : sectors) {
        if (uint64_t(out.size()) >= size)
            break;
        // Only the last sector is cut short: a size of 1000 over two 512-byte sectors takes 512
        // bytes, then 488.
        const qint64 take = std::min<qint64>(sectorSize, static_cast<qint64>(size) - out.size());
        out.append(m_image.constData() + (qint64(s) + 1) * sectorSize, static_cast<qsizetype>(take));
    }
    return out;
}

void CompoundFile::readFat()
{
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    const uint32_t fatSectors = u32(0x2C);
    // Each FAT sector must be a distinct data sector, so the count cannot exceed m_sectorCount.
    if (fatSectors > m_sectorCount)
        fail(QStringLiteral("FAT 扇区数超出数据"));
    std::vector<uint32_t> fatList;
    for (int i = 0; i < kHeaderDifatCount && fatList.size() < fatSectors; ++i)
        fatList.push_back(u32(0x4C + 4 * i));
    // Further FAT sector numbers sit in the DIFAT chain: each sector holds
    // numbers and, last, the next DIFAT sector.
    std::vector<bool> seen(m_sectorCount, false);
    uint32_t difat = u32(0x44);
    while (fatList.size() < fatSectors) {
        // A DIFAT sector that lies outside the data, or is met again, throws, so the walk ends
        // within m_sectorCount steps.
        if (difat >= m_sectorCount || seen[difat])
            fail(QStringLiteral("DIFAT 链无效"));
        seen[difat] = true;
        const qint64 base = (qint64(difat) + 1) * sectorSize;
        // The last four bytes of each DIFAT sector link to the next one, so a 512-byte sector
        // holds 127 FAT numbers and a 4096-byte sector holds 1023.
        const int perSector = static_cast<int>(sectorSize / 4) - 1;
        for (int i = 0; i < perSector && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32(base + 4 * i));
        difat = u32(base + 4 * perSector);
    }
    m_fat.clear();
    // Each FAT sector adds sectorSize / 4 entries, so m_fat may be longer than the data has
    // sectors; chain() bounds by both.
    for (uint32_t s : fatList) {
        if (s >= m_sectorCount)
            fail(QStringLiteral("FAT 扇区指向数据之外"));
        const qint64 base = (qint64(s) + 1) * sectorSize;
        for (qint64 i = 0; i < sectorSize / 4; ++i)
            m_fat.push_back(u32(base + 4 * i));
    }
}

void CompoundFile::readDirectory()
{
    const std::vector<uint32_t> sectors = chain(u32(0x30), m_fat, m_sectorCount);
    if (sectors.empty())
        fail(QStringLiteral("缺少目录"));
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // The directory has no declared size, so whole sectors are read and parsed in 128-byte
    // entries.
    const QByteArray dir = readSectors(sectors, uint64_t(sectors.size()) * uint64_t(sectorSize));
    for (qint64 at = 0; at + kEntrySize <= dir.size(); at += kEntrySize) {
        const char* e = dir.constData() + at;
        Entry entry;
        entry.type = static_cast<unsigned char>(e[66]);
        // Unused entries are skipped, so m_entries keeps the used entries in directory order, and
        // its indices are not directory slot numbers.
        if (entry.type == 0)
            continue;
        // The byte count includes a terminating null, so 20 bytes give 9 characters. Clamping to
        // 64 keeps reads inside the name field and allows at most 31 characters.
        const int nameBytes = std::min<int>(qFromLittleEndian<uint16_t>(e + 64), 64);
        const int chars = std::max(0, nameBytes / 2 - 1);
        QString name(chars, Qt::Uninitialized);
        for (int i = 0; i < chars; ++i)
            name[i] = QChar(qFromLittleEndian<uint16_t>(e + 2 * i));
        entry.name = name;
        entry.start = qFromLittleEndian<uint32_t>(e + 116);
        entry.size = qFromLittleEndian<uint32_t>(e + 120);
        // The upper 32 bits of the size are used only with 4096-byte sectors; with 512-byte
        // sectors they are ignored.
        if (m_sectorShift == 12)
            entry.size |= uint64_t(qFromLittleEndian<uint32_t>(e + 124)) << 32;
        m_entries.push_back(entry);
    }
    // readMiniStream relies on front() being the root entry.
    if (m_entries.empty() || m_entries.front().type != kTypeRoot)
        fail(QStringLiteral("缺少根目录项"));
}

void CompoundFile::readMiniStream()
{
    const Entry& root = m_entries.front();
    // Without a mini stream, m_miniStream stays empty, and any non-empty stream below the cutoff
    // then fails in stream().
    if (root.start == kEndOfChain || root.size == 0)
        return;
    m_miniStream = readSectors(chain(root.start, m_fat, m_sectorCount), root.size);
    const std::vector<uint32_t> miniFatSectors = chain(u32(0x3C), m_fat, m_sectorCount);
    // The mini FAT is read in whole sectors, 4 bytes per entry; a trailing partial entry is
    // dropped.
    const QByteArray table = readSectors(miniFatSectors, uint64_t(miniFatSectors.size()) << m_sectorShift);
    for (qint64 i = 0; i + 4 <= table.size(); i += 4)
        m_miniFat.push_back(qFromLittleEndian<uint32_t>(table.constData() + i));
}

std::optional<QByteArray> CompoundFile::stream(const QString& name) const
{
    // A linear search returns the first stream entry whose name matches.
    for (const Entry& e : m_entries) {
        if (e.type != kTypeStream || e.name != name)
            continue;
        // An empty stream returns before any chain walk, so its start sector is never checked.
        if (e.size == 0)
            return QByteArray();
        // A stream at or above the cutoff lives in regular sectors; a smaller one lives in the
        // mini stream.
        if (e.size >= m_miniCutoff)
            return readSectors(chain(e.start, m_fat, m_sectorCount), e.size);
        // Mini sector s lies at s * 64 in m_miniStream, and only whole mini sectors count, so
        // chain() cannot point past the mini stream.
        const uint32_t miniCount = static_cast<uint32_t>(m_miniStream.size() >> kMiniSectorShift);
        const std::vector<uint32_t> minis = chain(e.start, m_miniFat, miniCount);
        if (e.size > uint64_t(minis.size()) << kMiniSectorShift)
            fail(QStringLiteral("流的大小超出其扇区链"));
        QByteArray out;
        for (uint32_t s : minis) {
            // For example, 100 bytes over two mini sectors take 64 bytes, then 36.
            const qint64 take = std::min<qint64>(qint64(1) << kMiniSectorShift, static_cast<qint64>(e.size) - out.size());
            if (take <= 0)
                break;
            out.append(m_miniStream.constData() + (qint64(s) << kMiniSectorShift), static_cast<qsizetype>(take));
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace framegrab
