#include "RowStore.h"

#include "Variants.h"

#include <QDate>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using namespace platform;

namespace {

std::uint64_t bitsOf(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

QString repeated(const char* piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

}  // namespace

// Integers of 48 bits live in the cell, wider ones beside it: both sides of
// each edge come back exact, through the fast fill and through a variant.
TEST(RowStore, IntegersComeBackExactOnBothSidesOfTheCellsWidth)
{
    constexpr qint64 edge = qint64(1) << 47;
    const qint64 cases[] = {0, 1, -1, edge - 1, -edge, edge, -edge - 1,
                            std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    RowStore store;
    store.reset(2);
    for (qint64 v : cases) {
        const int row = store.addRow();
        store.setInteger(row, 0, v);
        store.set(row, 1, QVariant(qlonglong(v)));
        for (int column : {0, 1}) {
            const QVariant back = store.get(row, column);
            EXPECT_EQ(back.typeId(), QMetaType::LongLong) << v;
            EXPECT_EQ(back.toLongLong(), v);
            EXPECT_EQ(store.at(row, column).integer(), v);
        }
    }
}

// A double keeps its very bits, the NaNs whose bits mark the cell's other
// kinds among them.
TEST(RowStore, DoublesComeBackBitForBit)
{
    const std::uint64_t cases[] = {
        bitsOf(0.0),
        bitsOf(-0.0),
        bitsOf(12.34),
        bitsOf(-12.34),
        bitsOf(std::numeric_limits<double>::max()),
        bitsOf(std::numeric_limits<double>::denorm_min()),
        bitsOf(std::numeric_limits<double>::infinity()),
        bitsOf(-std::numeric_limits<double>::infinity()),
        bitsOf(std::numeric_limits<double>::quiet_NaN()),
        0xFFF8'0000'0000'0000,  // the NaN that 0.0/0.0 gives on this processor
        0xFFFF'FFFF'FFFF'FFFF,
        0xFFF0'0000'0000'0001,  // a signalling NaN with its sign set
    };
    RowStore store;
    store.reset(2);
    for (std::uint64_t bits : cases) {
        const double v = std::bit_cast<double>(bits);
        const int row = store.addRow();
        store.setReal(row, 0, v);
        store.set(row, 1, QVariant(v));
        for (int column : {0, 1}) {
            const QVariant back = store.get(row, column);
            EXPECT_EQ(back.typeId(), QMetaType::Double) << std::hex << bits;
            EXPECT_EQ(bitsOf(back.toDouble()), bits) << std::hex << bits;
            EXPECT_EQ(store.at(row, column).type(), RowStore::Cell::Type::Real);
        }
    }
}

// Texts of every length come back, whichever way they were given: empty is
// not Null, lengths around the one-byte length's end, a text that shrinks
// from the room its UTF-16 needed, and one too big for a chunk.
TEST(RowStore, TextsAndBlobsOfAnyLengthComeBack)
{
    const QString texts[] = {
        QString(""), QStringLiteral("a"), QStringLiteral("门诊收费"), repeated("x", 254), repeated("x", 255),
        repeated("x", 256), repeated("药", 100), repeated("ab", 40000),
    };
    RowStore store;
    store.reset(4);
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        const int row = store.addRow();
        store.setText(row, 0, utf8.constData(), int(utf8.size()));
        store.setText(row, 1, QStringView(text));
        store.set(row, 2, QVariant(text));
        store.setBlob(row, 3, utf8.constData(), int(utf8.size()));
        for (int column : {0, 1, 2}) {
            const QVariant back = store.get(row, column);
            EXPECT_EQ(back.typeId(), QMetaType::QString);
            EXPECT_FALSE(back.toString().isNull());
            EXPECT_EQ(back.toString(), text) << text.size();
            EXPECT_EQ(store.at(row, column).bytes(), utf8);
        }
        const QVariant blob = store.get(row, 3);
        EXPECT_EQ(blob.typeId(), QMetaType::QByteArray);
        EXPECT_EQ(blob.toByteArray(), utf8);
        EXPECT_NE(store.at(row, 3).bytes().data(), nullptr);  // bound as an empty value, not a Null
    }
    const QByteArray zeros("\0a\0", 3);
    const int row = store.addRow();
    store.setBlob(row, 0, zeros.constData(), int(zeros.size()));
    EXPECT_EQ(store.get(row, 0).toByteArray(), zeros);
}

TEST(RowStore, NullsBooleansAndOtherKindsKeepTheirKind)
{
    RowStore store;
    store.reset(4);
    const int row = store.addRow();
    EXPECT_TRUE(store.at(row, 0).isNull());
    store.set(row, 0, QVariant(true));
    store.set(row, 1, QVariant(QDate(2024, 3, 1)));
    store.setText(row, 2, "x", 1);
    store.set(row, 2, var::null());
    store.set(row, 3, QVariant(7));  // an int stays what it was given as
    EXPECT_EQ(store.get(row, 0), QVariant(qlonglong(1)));
    EXPECT_EQ(store.get(row, 1), QVariant(QDate(2024, 3, 1)));
    EXPECT_TRUE(var::isNull(store.get(row, 2)));
    EXPECT_EQ(store.at(row, 2).type(), RowStore::Cell::Type::Null);
    EXPECT_EQ(store.get(row, 3).typeId(), QMetaType::Int);
}

// Ids stay good while rows are added across block boundaries, and a row's
// snapshot brings back every kind of value after the row was overwritten.
TEST(RowStore, RowsStayPutAcrossBlocksAndSnapshotsRestoreThem)
{
    RowStore store;
    store.reset(3);
    for (int i = 0; i < 100000; ++i) {
        const int row = store.addRow();
        store.setInteger(row, 0, std::numeric_limits<qint64>::max() - i);
        store.setText(row, 1, QStringLiteral("第%1行").arg(i));
        if (i % 3 == 0)
            store.setReal(row, 2, i + 0.25);
    }
    for (int i : {0, 2729, 2730, 90110, 90111, 99999}) {
        EXPECT_EQ(store.get(i, 0).toLongLong(), std::numeric_limits<qint64>::max() - i);
        EXPECT_EQ(store.get(i, 1).toString(), QStringLiteral("第%1行").arg(i));
        EXPECT_EQ(var::isNull(store.get(i, 2)), i % 3 != 0) << i;
    }
    const RowStore::Snapshot before = store.snapshot(3);
    store.setInteger(3, 0, 1);
    store.setText(3, 1, QStringLiteral("改"));
    store.set(3, 2, var::null());
    EXPECT_EQ(store.get(before, 1).toString(), QStringLiteral("第3行"));
    store.restore(3, before);
    EXPECT_EQ(store.get(3, 0).toLongLong(), std::numeric_limits<qint64>::max() - 3);
    EXPECT_EQ(store.get(3, 1).toString(), QStringLiteral("第3行"));
    EXPECT_DOUBLE_EQ(store.get(3, 2).toDouble(), 3.25);
}

// Everything kept counts as held: chunks whole, a value too big for a chunk,
// the bytes beside a cell of a wide number.
TEST(RowStore, FootprintCountsWhatIsKept)
{
    RowStore store;
    store.reset(3);
    const int row = store.addRow();
    const QByteArray big(100000, 'b');
    store.setBlob(row, 0, big.constData(), int(big.size()));
    store.setInteger(row, 1, std::numeric_limits<qint64>::min());
    store.setText(row, 2, "abc", 3);
    const RowStore::Footprint footprint = store.footprint();
    EXPECT_EQ(footprint.values, 100000u + 8u + 3u);
    EXPECT_GE(footprint.held, 2 * 64 * 1024 + 100000u);
}
