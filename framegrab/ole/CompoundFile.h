#pragma once
// A read-only view of a compound-file (structured storage) image held in
// memory: enough to check that an OLE object's storage is sound and to read
// one stream of it by name.
//
// The check covers the header, the FAT and directory chains and the mini
// stream: every sector a chain names lies inside the data, no chain runs in
// a cycle, so no crafted image can make a reader run past the bytes or loop.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace framegrab {

class CompoundFile {
public:
    /// Checks `image`; throws OleStreamError, tagged "[CompoundFile]", when it
    /// is not a sound compound file.
    explicit CompoundFile(QByteArray image);

    /// The bytes of the first stream named `name` (exact match), anywhere in
    /// the storage; std::nullopt when there is none.
    std::optional<QByteArray> stream(const QString& name) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    uint32_t u32(qint64 offset) const;
    uint16_t u16(qint64 offset) const;
    std::vector<uint32_t> chain(uint32_t start, const std::vector<uint32_t>& table, uint32_t sectorCount) const;
    QByteArray readSectors(const std::vector<uint32_t>& sectors, uint64_t size) const;
    void readFat();
    void readDirectory();
    void readMiniStream();

    QByteArray m_image;
    int m_sectorShift = 9;
    uint32_t m_sectorCount = 0;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

}  // namespace framegrab
