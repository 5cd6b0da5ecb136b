#include "RowStore.h"

#include "Variants.h"

#include <QStringEncoder>

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>
#include <cstring>

namespace platform {

namespace {

/// Spare chunks of RowStore::kBytesPerChunk bytes, kept up to a bound.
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
            if (!m_free.empty()) {
                char* chunk = m_free.back();
                m_free.pop_back();
                return chunk;
            }
        }
        return static_cast<char*>(::operator new(size, std::align_val_t(alignof(std::max_align_t))));
    }
    void give(char* chunk)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_free.size() < kMaxSpare) {
                m_free.push_back(chunk);
                return;
            }
        }
        ::operator delete(chunk, std::align_val_t(alignof(std::max_align_t)));
    }

    ~ChunkPool()
    {
        for (char* chunk : m_free)
            ::operator delete(chunk, std::align_val_t(alignof(std::max_align_t)));
    }

private:
    static constexpr std::size_t kMaxSpare = 512;  // 32 MiB
    std::mutex m_mutex;
    std::vector<char*> m_free;
};

}  // namespace

RowStore::~RowStore()
{
    releaseChunks();
}

void RowStore::releaseChunks()
{
    for (Cell* block : m_blocks)
        ChunkPool::instance().give(reinterpret_cast<char*>(block));
    for (char* chunk : m_chunks)
        ChunkPool::instance().give(chunk);
    m_blocks.clear();
    m_chunks.clear();
}

void RowStore::reset(int columns)
{
    releaseChunks();
    m_columns = columns;
    m_rows = 0;
    m_rowsPerBlock = std::max<int>(1, int(kBytesPerChunk / (sizeof(Cell) * std::size_t(std::max(columns, 1)))));
    m_large.clear();
    m_chunkUsed = kBytesPerChunk;
    m_variants.clear();
}

int RowStore::addRow()
{
    if (m_rows % m_rowsPerBlock == 0) {
        if (sizeof(Cell) * std::size_t(m_columns) > kBytesPerChunk)
            throw std::length_error("too many columns");
        char* chunk = ChunkPool::instance().take(kBytesPerChunk);
        m_blocks.push_back(new (chunk) Cell[std::size_t(m_rowsPerBlock) * std::size_t(std::max(m_columns, 1))]);
    }
    return m_rows++;
}

char* RowStore::reserveBytes(std::size_t length)
{
    if (length > kLargeValue) {
        m_large.push_back(std::make_unique_for_overwrite<char[]>(length));
        return m_large.back().get();
    }
    if (m_chunks.empty() || m_chunkUsed + length > kBytesPerChunk) {
        m_chunks.push_back(ChunkPool::instance().take(kBytesPerChunk));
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
    // Encode straight into the chunk: no temporary byte array per value.
    QStringEncoder encoder(QStringEncoder::Utf8);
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

}  // namespace platform
