/*
 * Implements RowStore. Rows are NaN-boxed 8-byte cells kept in blocks of pooled chunks; texts,
 * blobs and wide numbers are copied into separate pooled text chunks, or into buffers of their own
 * when they exceed kLargeValue. A process-wide ChunkPool hands chunks out and takes them back by
 * size, so releaseChunks on reset or destruction recycles the memory for the next store. A writer
 * calls addRow to get a row of Nulls and then a set method for each cell; set() picks the compact
 * form from the variant's type and keeps any other value as a QVariant by index. decode() turns a
 * cell back into a QVariant.
 */
#include "RowStore.h"

#include "Variants.h"

#include <QStringEncoder>

#include <algorithm>
#include <utility>
#include <bit>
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
    // A function-local static, created at first use; its destructor frees whatever spare chunks
    // remain at exit.
    static ChunkPool& instance()
    {
        static ChunkPool pool;
        return pool;
    }
    char* take(std::size_t size)
    {
        {
            std::lock_guard lock(m_mutex);
            // Spares are kept per exact size, so a chunk of one size never serves a request for
            // another size.
            std::vector<char*>& spare = m_free[size];
            if (!spare.empty()) {
                char* chunk = spare.back();
                spare.pop_back();
                m_spareBytes -= size;
                return chunk;
            }
        }
        // Sizes that are not whole huge pages, such as the 64 KiB first chunk, come from ordinary
        // aligned new; 2 MiB sizes are aligned to 2 MiB.
        if (size % kHugePage != 0)
            return static_cast<char*>(::operator new(size, std::align_val_t(alignof(std::max_align_t))));
        // Whole huge pages, aligned to them, so the system may back them so.
        auto* chunk = static_cast<char*>(::operator new(size, std::align_val_t(kHugePage)));
#ifdef MADV_HUGEPAGE
        // madvise is only a hint and its result is not checked; where MADV_HUGEPAGE is not
        // defined, the chunk is used as it is.
        madvise(chunk, size, MADV_HUGEPAGE);
#endif
        return chunk;
    }
    void give(char* chunk, std::size_t size)
    {
        {
            std::lock_guard lock(m_mutex);
            // At most 32 MiB is kept spare, which is sixteen 2 MiB chunks; a chunk that would pass
            // that bound is freed outside the lock.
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

    // The alignment given to delete is chosen by the same size test that take used, so it always
    // matches the alignment the chunk was allocated with.
    static void release(char* chunk, std::size_t size)
    {
        ::operator delete(chunk, std::align_val_t(size % kHugePage != 0 ? alignof(std::max_align_t) : kHugePage));
    }

    std::mutex m_mutex;
    std::map<std::size_t, std::vector<char*>> m_free;
    std::size_t m_spareBytes = 0;
};

// A text or blob is stored after its length: one byte for the short ones
// nearly every value is, five for the rest.
constexpr unsigned char kLongLength = 0xFF;

// Lengths up to 254 take one byte; 255 and more take a 0xFF marker plus four bytes, so a length of
// 300 takes 5.
std::size_t lengthSize(std::size_t length)
{
    return length < kLongLength ? 1 : 1 + sizeof(std::uint32_t);
}

/// Writes the length at place in lengthSize(length) bytes; where its bytes go next.
char* writeLength(char* place, std::size_t length)
{
    if (length < kLongLength) {
        *place = char(length);
        return place + 1;
    }
    *place = char(kLongLength);
    // The four length bytes are copied unaligned in native byte order, and bytes() reads them back
    // the same way.
    const auto wide = std::uint32_t(length);
    std::memcpy(place + 1, &wide, sizeof wide);
    return place + 1 + sizeof wide;
}

}  // namespace

RowStore::Cell RowStore::Cell::boxed(Box box, std::uint64_t payload)
{
    // Addresses of user space fit in 48 bits wherever this runs; should one
    // not, the value is refused rather than read back wrong.
    if ((payload & ~kPayload) != 0)
        throw std::length_error("row storage beyond a 48-bit address");
    Cell c;
    // The box kind sits in the three bits above the payload, under the quiet-NaN bits of kBoxed: a
    // Text at address 0x7F00_1234_5678 becomes 0xFFFC_7F00_1234_5678.
    c.m_bits = kBoxed | (std::uint64_t(box) << kPayloadBits) | payload;
    return c;
}

RowStore::Cell::Type RowStore::Cell::type() const
{
    // Any pattern without all of kBoxed's top thirteen bits set is a plain double, including
    // infinities and positive NaNs.
    if (!isBoxed())
        return Type::Real;
    switch (box()) {
    // Box Null, the default kNull bits, leaves the switch and reads as Type::Null.
    case Box::Null: break;
    case Box::Integer:
    case Box::WideInteger: return Type::Integer;
    case Box::WideReal: return Type::Real;
    case Box::Text: return Type::Text;
    case Box::Blob: return Type::Blob;
    case Box::Variant: return Type::Variant;
    }
    return Type::Null;
}

qint64 RowStore::Cell::integer() const
{
    if (box() == Box::Integer)  // the payload's top bit is its sign
        return qint64(m_bits << (64 - kPayloadBits)) >> (64 - kPayloadBits);
    // A WideInteger keeps its full value in eight stored bytes at the payload address.
    qint64 wide;
    std::memcpy(&wide, address(), sizeof wide);
    return wide;
}

double RowStore::Cell::real() const
{
    if (!isBoxed())
        return std::bit_cast<double>(m_bits);
    double wide;
    std::memcpy(&wide, address(), sizeof wide);
    return wide;
}

QByteArrayView RowStore::Cell::bytes() const
{
    const char* place = address();
    // A zero payload marks an empty text or blob, which is stored with no bytes at all.
    if (!place)
        return QByteArrayView("", 0);  // empty, yet not a Null
    const auto first = static_cast<unsigned char>(*place);
    // A first byte under 0xFF is the length itself; 0xFF means four length bytes follow.
    if (first < kLongLength)
        return QByteArrayView(place + 1, first);
    std::uint32_t length;
    std::memcpy(&length, place + 1, sizeof length);
    return QByteArrayView(place + 1 + sizeof length, qsizetype(length));
}

RowStore::~RowStore()
{
    releaseChunks();
}

void RowStore::releaseChunks()
{
    // Cell blocks and text chunks are numbered separately, so index i gives the same chunkSize the
    // chunk was taken with.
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
    // Rows per block come from the row's width, with zero columns counted as one. Ten columns make
    // an 80-byte row, giving 819 rows in the 64 KiB first block and 26214 in each 2 MiB block.
    const std::size_t rowBytes = sizeof(Cell) * std::size_t(std::max(columns, 1));
    m_rowsPerBlock = std::max<int>(1, int(kBytesPerChunk / rowBytes));
    m_rowsPerLargeBlock = std::max<int>(1, int(kBytesPerLargeChunk / rowBytes));
    // Large values and kept variants are dropped here; the chunks already went back to the pool
    // above.
    m_large.clear();
    m_largeBytes = 0;
    m_chunkUsed = 0;
    m_variants.clear();
}

void RowStore::swap(RowStore& other) noexcept
{
    std::swap(m_columns, other.m_columns);
    std::swap(m_rows, other.m_rows);
    std::swap(m_rowsPerBlock, other.m_rowsPerBlock);
    std::swap(m_rowsPerLargeBlock, other.m_rowsPerLargeBlock);
    m_blocks.swap(other.m_blocks);
    m_chunks.swap(other.m_chunks);
    m_large.swap(other.m_large);
    std::swap(m_largeBytes, other.m_largeBytes);
    std::swap(m_chunkUsed, other.m_chunkUsed);
    m_variants.swap(other.m_variants);
}

int RowStore::addRow()
{
    // Rows 0 to m_rowsPerBlock-1 live in block 0, and later rows fill large blocks in turn. A new
    // block is taken when a row starts one: with 819 and 26214 rows per block, row 819 starts
    // block 1 and row 27033 starts block 2.
    const bool firstBlockFull = m_rows >= m_rowsPerBlock;
    const int inBlock = firstBlockFull ? (m_rows - m_rowsPerBlock) % m_rowsPerLargeBlock : m_rows;
    if (inBlock == 0) {
        // A row must fit in the 64 KiB first chunk; wider rows are refused before any chunk is
        // taken.
        if (sizeof(Cell) * std::size_t(m_columns) > kBytesPerChunk)
            throw std::length_error("too many columns");
        const std::size_t rows = std::size_t(firstBlockFull ? m_rowsPerLargeBlock : m_rowsPerBlock);
        char* chunk = ChunkPool::instance().take(chunkSize(m_blocks.size()));
        // The array new runs Cell's default initialiser, so every cell of a new block starts as
        // kNull and each added row reads as Nulls.
        m_blocks.push_back(new (chunk) Cell[rows * std::size_t(std::max(m_columns, 1))]);
    }
    return m_rows++;
}

char* RowStore::reserveBytes(std::size_t length)
{
    // Values over 16 KiB get a buffer of their own and are counted in m_largeBytes; the shared
    // chunk's fill level is left unchanged.
    if (length > kLargeValue) {
        m_large.push_back(std::make_unique_for_overwrite<char[]>(length));
        m_largeBytes += length;
        return m_large.back().get();
    }
    // A value that does not fit in what is left of the last text chunk starts a new chunk and
    // leaves the rest unused; the first text chunk is 64 KiB, later ones 2 MiB.
    if (m_chunks.empty() || m_chunkUsed + length > chunkSize(m_chunks.size() - 1)) {
        m_chunks.push_back(ChunkPool::instance().take(chunkSize(m_chunks.size())));
        m_chunkUsed = 0;
    }
    // Reserving does not advance m_chunkUsed; commitBytes does, so a caller may reserve more than
    // it ends up using.
    return m_chunks.back() + m_chunkUsed;
}

void RowStore::commitBytes(const char* place, std::size_t used)
{
    // Values in a chunk of their own take nothing from the shared chunk.
    if (!m_chunks.empty() && place == m_chunks.back() + m_chunkUsed)
        m_chunkUsed += used;
}

RowStore::Cell RowStore::storeBytes(Cell::Box box, const void* data, std::size_t length)
{
    // An empty text or blob takes no storage: its payload is zero, and bytes() reads it back as an
    // empty view.
    if (length == 0)
        return Cell::boxed(box, 0);
    // A 10-byte text takes 11 bytes, and a 300-byte one takes 305.
    const std::size_t size = lengthSize(length) + length;
    char* place = reserveBytes(size);
    std::memcpy(writeLength(place, length), data, length);
    commitBytes(place, size);
    return Cell::boxed(box, std::uintptr_t(place));
}

RowStore::Cell RowStore::storeWide(Cell::Box box, const void* eightBytes)
{
    char* place = reserveBytes(8);
    std::memcpy(place, eightBytes, 8);
    commitBytes(place, 8);
    return Cell::boxed(box, std::uintptr_t(place));
}

void RowStore::setInteger(int row, int column, qint64 v)
{
    // Integers in [-2^47, 2^47) fit in the payload; 2^47 itself is stored wide, in eight chunk
    // bytes.
    constexpr qint64 kLimit = qint64(1) << (Cell::kPayloadBits - 1);
    const bool fits = v >= -kLimit && v < kLimit;
    cellAt(row, column) = fits ? Cell::boxed(Cell::Box::Integer, std::uint64_t(v) & Cell::kPayload)
                               : storeWide(Cell::Box::WideInteger, &v);
}

void RowStore::setReal(int row, int column, double v)
{
    Cell c;
    c.m_bits = std::bit_cast<std::uint64_t>(v);
    // A double whose bits look boxed, a negative quiet NaN, is stored wide so it cannot be read
    // back as some other kind of value.
    cellAt(row, column) = c.isBoxed() ? storeWide(Cell::Box::WideReal, &v) : c;
}

void RowStore::setText(int row, int column, const char* utf8, int length)
{
    cellAt(row, column) = storeBytes(Cell::Box::Text, utf8, std::size_t(length));
}

void RowStore::setBlob(int row, int column, const void* data, int length)
{
    cellAt(row, column) = storeBytes(Cell::Box::Blob, data, std::size_t(length));
}

void RowStore::setText(int row, int column, QStringView text)
{
    if (text.isEmpty()) {
        cellAt(row, column) = Cell::boxed(Cell::Box::Text, 0);
        return;
    }
    // Short ASCII (codes, numbers, most keys) is its own UTF-8: narrowed
    // straight into the chunk, with no call into the encoder.
    if (text.size() < qsizetype(kLongLength)
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const auto length = std::size_t(text.size());
        // The length here is under 255, so a single length byte comes before the characters.
        char* place = reserveBytes(1 + length);
        char* bytes = writeLength(place, length);
        std::transform(text.begin(), text.end(), bytes, [](QChar c) { return char(c.unicode()); });
        commitBytes(place, 1 + length);
        cellAt(row, column) = Cell::boxed(Cell::Box::Text, std::uintptr_t(place));
        return;
    }
    // The rest is encoded straight into the chunk, after room for the longest
    // length the text can have: no temporary byte array per value. A
    // stateless encoder keeps nothing between values, so one serves all.
    static thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace is an upper bound on the UTF-8 bytes for this many UTF-16 units, so the
    // encoder cannot write past the reservation.
    const auto room = std::size_t(encoder.requiredSpace(text.size()));
    const std::size_t roomForLength = lengthSize(room);
    char* place = reserveBytes(roomForLength + room);
    char* end = encoder.appendToBuffer(place + roomForLength, text);
    const auto length = std::size_t(end - place - qsizetype(roomForLength));
    char* bytes = writeLength(place, length);
    // When room was 300 but only 200 bytes came out, the length needs one byte instead of five, so
    // the text moves back four places to follow it.
    if (bytes != place + roomForLength)  // a shorter length than there was room for
        std::memmove(bytes, place + roomForLength, length);
    // Only the bytes actually used are committed, so the unused room stays free for the next
    // value.
    commitBytes(place, std::size_t(bytes - place) + length);
    cellAt(row, column) = Cell::boxed(Cell::Box::Text, std::uintptr_t(place));
}

void RowStore::set(int row, int column, const QVariant& value)
{
    if (var::isNullOrEmpty(value)) {
        cellAt(row, column) = Cell();
        return;
    }
    // Only LongLong, Double, Bool and QString have compact forms, and a Bool comes back as the
    // integer 0 or 1. Any other type, such as an Int or a date, is kept whole in m_variants.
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
    // The index is taken before the push, so it is exactly that variant's position.
    cellAt(row, column) = Cell::boxed(Cell::Box::Variant, m_variants.size());
    m_variants.push_back(value);
}

QVariant RowStore::decode(const Cell& cell) const
{
    switch (cell.type()) {
    case Cell::Type::Null: return var::null();
    case Cell::Type::Integer: return QVariant(qlonglong(cell.integer()));
    case Cell::Type::Real: return QVariant(cell.real());
    case Cell::Type::Text: return QVariant(QString::fromUtf8(cell.bytes()));
    case Cell::Type::Blob: return QVariant(cell.bytes().toByteArray());
    case Cell::Type::Variant: return m_variants[cell.variantIndex()];
    }
    return var::null();
}

RowStore::Snapshot RowStore::snapshot(int row) const
{
    // A row's cells are contiguous within its block, so a snapshot copies m_columns cells starting
    // from the first.
    const Cell* first = &cellAt(row, 0);
    return Snapshot(first, first + m_columns);
}

void RowStore::restore(int row, const Snapshot& snapshot)
{
    // Cells hold addresses and variant indexes into this store, so a snapshot reads back correctly
    // only in the same store and only before any reset.
    std::copy(snapshot.begin(), snapshot.end(), &cellAt(row, 0));
}

RowStore::Footprint RowStore::footprint() const
{
    Footprint out;
    // held counts whole chunks, the large values and the vectors' capacities, while values walks
    // every cell, so its cost grows with rows times columns.
    out.held = m_variants.capacity() * sizeof(QVariant) + m_largeBytes + m_blocks.capacity() * sizeof(Cell*)
        + m_chunks.capacity() * sizeof(char*) + m_large.capacity() * sizeof(m_large[0]);
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        out.held += chunkSize(i);
    for (std::size_t i = 0; i < m_chunks.size(); ++i)
        out.held += chunkSize(i);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const Cell& c = cellAt(row, column);
            switch (c.type()) {
            case Cell::Type::Null: break;
            case Cell::Type::Integer:
            // A Real counts eight bytes, whether it is inline or stored wide.
            case Cell::Type::Real: out.values += sizeof(qint64); break;
            case Cell::Type::Text:
            case Cell::Type::Blob: out.values += std::size_t(c.bytes().size()); break;
            case Cell::Type::Variant: out.values += sizeof(QVariant); break;
            }
        }
    }
    return out;
}

}  // namespace platform
