#pragma once
// The rows of a long list read a page at a time. Opening reads only the key
// of every row, in the SELECT's order; a row's other values are read, with
// those of its neighbours, the first time its position is asked for. Rows
// are found again by their key, so rows written meanwhile (by this list or
// anyone else) never shift a page onto the wrong rows.
//
// A page is read by wrapping the SELECT: the keys of every row through
// "Select key From (SELECT)" and the rows of a page through "Select * From
// (SELECT) Where key = ?", run once a key with the key a bound value. A sub-select keeps its order
// on SQLite (either engine); T-SQL allows no "Order By" there, so lists on
// SQL Server are read whole as before.
#include "Field.h"
#include "RowStore.h"

#include <QVariantMap>

#include <vector>

namespace platform {

class Connection;

class DatasetPages {
public:
    /// Whether lists on the connection can be read in pages.
    static bool canPage(const Connection& connection);
    /// The fields of a SELECT, with their default display settings, read
    /// without reading any row.
    static std::vector<Field> describe(Connection& connection, const QString& sql, const QVariantMap& params);

    /// Reads the key (the column keyName) of every row of the SELECT, in its order.
    void readKeys(Connection& connection, const QString& sql, const QVariantMap& params, const QString& keyName);
    /// Forgets the keys.
    void clear();
    /// Trades keys with another list (see RowStore::swap).
    void swap(DatasetPages& other) noexcept;
    int keyCount() const { return m_keys.rowCount(); }
    /// The key of the row at this place in the SELECT's order, as stored.
    QVariant key(int index) const { return m_keys.get(index, 0); }

    /// The positions [first, last) to read when a position is asked for:
    /// the page holding it, or, while the asking runs forward from the page
    /// read last, a page twice as long from there; once the pages are long,
    /// asking on is a scan through every row: everyRow says to read them all.
    struct Window {
        int first = 0;
        int last = 0;
        bool everyRow = false;
    };
    Window window(int position, int count, int pageRows);

    /// Reads the rows of these keys (places in the key order) into the
    /// store, after the rows it holds, and returns their row ids in the same
    /// order (a key is unique: a second row of one key is read but not
    /// used). A row gone from the database since the keys were read comes
    /// back as a row holding its key alone.
    std::vector<int> readRows(Connection& connection, const QString& sql, const QVariantMap& params,
                              const std::vector<int>& keyIndexes, int keyColumn, RowStore& store) const;

    /// Runs the SELECT itself into the store, after the rows it holds, and
    /// returns the row id of every key, by its place in the keys (rows
    /// gone since hold their key alone, as with readRows).
    std::vector<int> readEveryRow(Connection& connection, const QString& sql, const QVariantMap& params,
                                  int keyColumn, RowStore& store) const;

    /// The bytes the keys take, beside the bytes of their values.
    RowStore::Footprint footprint() const { return m_keys.footprint(); }

private:
    RowStore m_keys;
    QString m_keyName;
    int m_nextForward = -1;  // where the page read last ended
    int m_forwardRows = 0;   // how long it was
};

}  // namespace platform
