#include "RowStore.h"

#include "Variants.h"

#include <QStringEncoder>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <cstring>

#include <sys/mman.h>

namespace platform {

namespace {

/// Spare chunks, kept up to a bound, by size.
class ChunkPool {
public:
    static ChunkPool& instance()
    {
        static ChunkPool pool;
        return pool;
    }
    char* take(std::size_t size)
    {
        {
            std::lock_guard lock(m_mutex);
            std::vector<char*>& spare = m_free[size];
            if (!spare.empty()) {
                char* chunk = spare.back();
                spare.pop_back();
                m_spareBytes -= size;
                return chunk;
            }
        }
        if (size % kHugePage != 0)
            return static_cast<char*>(::operator new(size, std::align_val_t(alignof(std::max_align_t))));
        // Whole huge pages, aligned to them, so the system may back them so.
        auto* chunk = static_cast<char*>(::operator new(size, std::align_val_t(kHugePage)));
#ifdef MADV_HUGEPAGE
        madvise(chunk, size, MADV_HUGEPAGE);
#endif
        return chunk;
    }
    void give(char* chunk, std::size_t size)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_spareBytes + size <= kMaxSpareBytes) {
                m_free[size].push_back(chunk);
                m_spareBytes += size;
                return;
            }
        }
        release(chunk, size);
    }

    ~ChunkPool()
    {
        for (auto& [size, chunks] : m_free)
            for (char* chunk : chunks)
                release(chunk, size);
    }

private:
    static constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxSpareBytes = 32 * 1024 * 1024;

    static void release(char* chunk, std::size_t size)
    {
        ::operator delete(chunk, std::align_val_t(size % kHugePage != 0 ? alignof(std::max_align_t) : kHugePage));
    }

    std::mutex m_mutex;
    std::map<std::size_t, std::vector<char*>> m_free;
    std::size_t m_spareBytes = 0;
};

}  // namespace

RowStore::~RowStore()
{
    releaseChunks();
}

void RowStore::releaseChunks()
{
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        ChunkPool::instance().give(reinterpret_cast<char*>(m_blocks[i]), chunkSize(i));
    for (std::size_t i = 0; i < m_chunks.size(); ++i)
        ChunkPool::instance().give(m_chunks[i], chunkSize(i));
    m_blocks.clear();
    m_chunks.clear();
}

void RowStore::reset(int columns)
{
    releaseChunks();
    m_columns = columns;
    m_rows = 0;
    const std::size_t rowBytes = sizeof(Cell) * std::size_t(std::max(columns, 1));
    m_rowsPerBlock = std::max<int>(1, int(kBytesPerChunk / rowBytes));
    m_rowsPerLargeBlock = std::max<int>(1, int(kBytesPerLargeChunk / rowBytes));
    m_large.clear();
    m_chunkUsed = 0;
    m_variants.clear();
}

int RowStore::addRow()
{
    const bool firstBlockFull = m_rows >= m_rowsPerBlock;
    const int inBlock = firstBlockFull ? (m_rows - m_rowsPerBlock) % m_rowsPerLargeBlock : m_rows;
    if (inBlock == 0) {
        if (sizeof(Cell) * std::size_t(m_columns) > kBytesPerChunk)
            throw std::length_error("too many columns");
        const std::size_t rows = std::size_t(firstBlockFull ? m_rowsPerLargeBlock : m_rowsPerBlock);
        char* chunk = ChunkPool::instance().take(chunkSize(m_blocks.size()));
        m_blocks.push_back(new (chunk) Cell[rows * std::size_t(std::max(m_columns, 1))]);
    }
    return m_rows++;
}

char* RowStore::reserveBytes(std::size_t length)
{
    if (length > kLargeValue) {
        m_large.push_back(std::make_unique_for_overwrite<char[]>(length));
        return m_large.back().get();
    }
    if (m_chunks.empty() || m_chunkUsed + length > chunkSize(m_chunks.size() - 1)) {
        m_chunks.push_back(ChunkPool::instance().take(chunkSize(m_chunks.size())));
        m_chunkUsed = 0;
    }
    return m_chunks.back() + m_chunkUsed;
}

void RowStore::commitBytes(const char* place, std::size_t used)
{
    // Values in a chunk of their own take nothing from the shared chunk.
    if (!m_chunks.empty() && place == m_chunks.back() + m_chunkUsed)
        m_chunkUsed += used;
}

const char* RowStore::storeBytes(const void* data, std::size_t length)
{
    char* place = reserveBytes(length);
    if (length)
        std::memcpy(place, data, length);
    commitBytes(place, length);
    return place;
}

void RowStore::setInteger(int row, int column, qint64 v)
{
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Integer;
    c.integer = v;
}

void RowStore::setReal(int row, int column, double v)
{
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Real;
    c.real = v;
}

void RowStore::setText(int row, int column, const char* utf8, int length)
{
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Text;
    c.length = std::uint32_t(length);
    c.data = storeBytes(utf8, std::size_t(length));
}

void RowStore::setBlob(int row, int column, const void* data, int length)
{
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Blob;
    c.length = std::uint32_t(length);
    c.data = storeBytes(data, std::size_t(length));
}

void RowStore::setText(int row, int column, QStringView text)
{
    // Encode straight into the chunk: no temporary byte array per value. A
    // stateless encoder keeps nothing between values, so one serves all.
    static thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype room = encoder.requiredSpace(text.size());
    char* place = reserveBytes(std::size_t(room));
    char* end = encoder.appendToBuffer(place, text);
    const std::size_t used = std::size_t(end - place);
    commitBytes(place, used);
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Text;
    c.length = std::uint32_t(used);
    c.data = place;
}

void RowStore::set(int row, int column, const QVariant& value)
{
    if (var::isNullOrEmpty(value)) {
        cellAt(row, column).type = Cell::Type::Null;
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
        setInteger(row, column, value.toLongLong());
        return;
    case QMetaType::Double:
        setReal(row, column, value.toDouble());
        return;
    case QMetaType::Bool:
        setInteger(row, column, value.toBool() ? 1 : 0);
        return;
    case QMetaType::QString:
        setText(row, column, value.toString());
        return;
    default:
        break;
    }
    Cell& c = cellAt(row, column);
    c.type = Cell::Type::Variant;
    c.variant = std::uint32_t(m_variants.size());
    m_variants.push_back(value);
}

QVariant RowStore::decode(const Cell& cell) const
{
    switch (cell.type) {
    case Cell::Type::Null: return var::null();
    case Cell::Type::Integer: return QVariant(qlonglong(cell.integer));
    case Cell::Type::Real: return QVariant(cell.real);
    case Cell::Type::Text: return QVariant(QString::fromUtf8(cell.data, qsizetype(cell.length)));
    case Cell::Type::Blob: return QVariant(QByteArray(cell.data, qsizetype(cell.length)));
    case Cell::Type::Variant: return m_variants[cell.variant];
    }
    return var::null();
}

RowStore::Snapshot RowStore::snapshot(int row) const
{
    const Cell* first = &cellAt(row, 0);
    return Snapshot(first, first + m_columns);
}

void RowStore::restore(int row, const Snapshot& snapshot)
{
    std::copy(snapshot.begin(), snapshot.end(), &cellAt(row, 0));
}

RowStore::Footprint RowStore::footprint() const
{
    Footprint out;
    out.held = m_variants.capacity() * sizeof(QVariant);
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        out.held += chunkSize(i);
    for (std::size_t i = 0; i < m_chunks.size(); ++i)
        out.held += chunkSize(i);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const Cell& c = cellAt(row, column);
            switch (c.type) {
            case Cell::Type::Null: break;
            case Cell::Type::Integer:
            case Cell::Type::Real: out.values += sizeof(qint64); break;
            case Cell::Type::Text:
            case Cell::Type::Blob:
                out.values += c.length;
                if (c.length > kLargeValue)
                    out.held += c.length;
                break;
            case Cell::Type::Variant: out.values += sizeof(QVariant); break;
            }
        }
    }
    return out;
}

}  // namespace platform
