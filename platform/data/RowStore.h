#pragma once
// The rows of a Dataset, kept compact: one 16-byte cell per value with
// numbers inline and texts in chunked UTF-8 storage, converted to QVariant
// only when read. Nothing is moved once stored (cells and texts live in
// fixed-size blocks), so reading a large result never copies what it has
// read, and a row's id stays valid for the life of the store; the cursor
// inserts and deletes by reordering ids alone.
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class RowStore {
public:
    struct Cell {
        enum class Type : std::uint8_t { Null, Integer, Real, Text, Blob, Variant };
        Type type = Type::Null;
        std::uint32_t length = 0;  ///< bytes of a Text or Blob
        union {
            qint64 integer;
            double real;
            const char* data;
            std::uint32_t variant;
        };
        Cell() : integer(0) {}
    };
    using Snapshot = std::vector<Cell>;

    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    void reset(int columns);
    int columns() const { return m_columns; }
    int rowCount() const { return m_rows; }

    /// Adds a row of Nulls and returns its id.
    int addRow();

    /// The value as stored: Null, qlonglong, double, QString, QByteArray or what set() put there.
    QVariant get(int row, int column) const { return decode(at(row, column)); }
    QVariant get(const Snapshot& snapshot, int column) const { return decode(snapshot[std::size_t(column)]); }
    QVariant get(const Cell& cell) const { return decode(cell); }
    void set(int row, int column, const QVariant& value);

    // Fast fills for readers.
    void setInteger(int row, int column, qint64 v);
    void setReal(int row, int column, double v);
    void setText(int row, int column, const char* utf8, int length);
    void setBlob(int row, int column, const void* data, int length);
    /// A text given as UTF-16, stored as UTF-8 (entry code's values).
    void setText(int row, int column, QStringView text);

    const Cell& at(int row, int column) const { return cellAt(row, column); }
    const QVariant& variant(const Cell& cell) const { return m_variants[cell.variant]; }

    Snapshot snapshot(int row) const;
    void restore(int row, const Snapshot& snapshot);

private:
    // Cells and texts live in fixed-size chunks that a closed dataset hands
    // back to a shared pool, so a requery or the next list reuses warm memory
    // instead of faulting in fresh pages.
    static constexpr std::size_t kBytesPerChunk = 64 * 1024;
    static constexpr std::size_t kLargeValue = kBytesPerChunk / 4;

    Cell& cellAt(int row, int column) const
    {
        return m_blocks[std::size_t(row / m_rowsPerBlock)][std::size_t(row % m_rowsPerBlock) * m_columns + column];
    }
    void releaseChunks();
    QVariant decode(const Cell& cell) const;
    const char* storeBytes(const void* data, std::size_t length);
    char* reserveBytes(std::size_t length);
    void commitBytes(const char* place, std::size_t used);

    int m_columns = 0;
    int m_rows = 0;
    int m_rowsPerBlock = 1;
    std::vector<Cell*> m_blocks;       // pooled chunks holding cells
    std::vector<char*> m_chunks;       // pooled chunks holding texts
    std::vector<std::unique_ptr<char[]>> m_large;   // values too big to share a chunk
    std::size_t m_chunkUsed = kBytesPerChunk;  // bytes used in the last chunk
    std::vector<QVariant> m_variants;
};

}  // namespace platform
