#pragma once
// The rows of a Dataset, kept compact: one 8-byte cell per value with
// numbers inline and texts in chunked UTF-8 storage, converted to QVariant
// only when read. Nothing is moved once stored (cells and texts live in
// fixed-size blocks), so reading a large result never copies what it has
// read, and a row's id stays valid for the life of the store; the cursor
// inserts and deletes by reordering ids alone.
#include <QByteArrayView>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class RowStore {
public:
    /// One value in eight bytes. A double is kept as its own bits. Every
    /// other value takes the bits of a negative quiet NaN (sign, exponent and
    /// quiet bit all set), whose 51 free bits hold its kind (3) and a payload
    /// (48): an integer of 48 bits, a kept variant's index, or the address of
    /// bytes in the store - a text or blob after its length, or the eight
    /// bytes of an integer too wide for the payload or of a double that is
    /// itself such a NaN (0.0 / 0.0 gives one), so every value comes back
    /// bit for bit.
    class Cell {
    public:
        enum class Type : std::uint8_t { Null, Integer, Real, Text, Blob, Variant };

        Type type() const;
        bool isNull() const { return m_bits == kNull; }
        qint64 integer() const;        ///< of an Integer
        double real() const;           ///< of a Real
        QByteArrayView bytes() const;  ///< of a Text (UTF-8) or a Blob; never a null view
        std::uint32_t variantIndex() const { return std::uint32_t(payload()); }

    private:
        friend class RowStore;
        enum class Box : std::uint8_t { Null, Integer, WideInteger, WideReal, Text, Blob, Variant };
        static constexpr std::uint64_t kBoxed = 0xFFF8'0000'0000'0000;
        static constexpr int kPayloadBits = 48;
        static constexpr std::uint64_t kPayload = (std::uint64_t(1) << kPayloadBits) - 1;
        static constexpr std::uint64_t kNull = kBoxed;

        static Cell boxed(Box box, std::uint64_t payload);
        bool isBoxed() const { return (m_bits & kBoxed) == kBoxed; }
        Box box() const { return Box((m_bits >> kPayloadBits) & 7); }
        std::uint64_t payload() const { return m_bits & kPayload; }
        const char* address() const { return reinterpret_cast<const char*>(payload()); }

        std::uint64_t m_bits = kNull;
    };
    static_assert(sizeof(Cell) == 8);
    using Snapshot = std::vector<Cell>;

    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    void reset(int columns);
    /// Trades rows with another store: a result read into a store of its own
    /// takes the place of the rows shown only once it was read whole.
    void swap(RowStore& other) noexcept;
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
    const QVariant& variant(const Cell& cell) const { return m_variants[cell.variantIndex()]; }

    Snapshot snapshot(int row) const;
    void restore(int row, const Snapshot& snapshot);

    /// What a result costs in memory: the bytes the store holds for it
    /// (cell and text chunks whole, values too big for a chunk, kept
    /// variants, the lists of them) beside the bytes of the values themselves (eight for a
    /// number, the UTF-8 bytes of a text, the bytes of a blob, nothing for a
    /// Null).
    struct Footprint {
        std::size_t held = 0;
        std::size_t values = 0;
    };
    Footprint footprint() const;

private:
    // Cells and texts live in chunks that a closed dataset hands back to a
    // shared pool, so a requery or the next list reuses warm memory instead
    // of faulting in fresh pages. A store starts with one small chunk of
    // each; a result that outgrows it goes on in large chunks, which the
    // system can back with huge pages: a result of hundreds of megabytes
    // then costs hundreds of page faults rather than a hundred thousand.
    static constexpr std::size_t kBytesPerChunk = 64 * 1024;
    static constexpr std::size_t kBytesPerLargeChunk = 2 * 1024 * 1024;
    static constexpr std::size_t kLargeValue = kBytesPerChunk / 4;

    /// The first block holds m_rowsPerBlock rows, every later one m_rowsPerLargeBlock.
    Cell& cellAt(int row, int column) const
    {
        if (row < m_rowsPerBlock)
            return m_blocks[0][std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
        const int later = row - m_rowsPerBlock;
        return m_blocks[std::size_t(1 + later / m_rowsPerLargeBlock)]
                       [std::size_t(later % m_rowsPerLargeBlock) * std::size_t(m_columns) + std::size_t(column)];
    }
    /// The size of the index-th chunk of cells or texts: the first small, the rest large.
    static std::size_t chunkSize(std::size_t index) { return index == 0 ? kBytesPerChunk : kBytesPerLargeChunk; }
    void releaseChunks();
    QVariant decode(const Cell& cell) const;
    /// A text or blob copied in after its length.
    Cell storeBytes(Cell::Box box, const void* data, std::size_t length);
    /// An integer or double that does not fit in a cell, copied in.
    Cell storeWide(Cell::Box box, const void* eightBytes);
    char* reserveBytes(std::size_t length);
    void commitBytes(const char* place, std::size_t used);

    int m_columns = 0;
    int m_rows = 0;
    int m_rowsPerBlock = 1;
    int m_rowsPerLargeBlock = 1;
    std::vector<Cell*> m_blocks;       // pooled chunks holding cells
    std::vector<char*> m_chunks;       // pooled chunks holding texts
    std::vector<std::unique_ptr<char[]>> m_large;   // values too big to share a chunk
    std::size_t m_largeBytes = 0;      // the bytes of m_large
    std::size_t m_chunkUsed = 0;       // bytes used in the last chunk of texts
    std::vector<QVariant> m_variants;
};

}  // namespace platform
