#pragma once
#include "RowStore.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

namespace platform {

class Dataset;
class SqlStatement;

/// Writes posted and deleted rows of a dataset back to its base table by key,
/// every value a bound parameter. It learns the table, which fields are its
/// columns and the key once per open, and keeps one statement for each shape
/// of write (which columns an insert fills or an update sets, which keys are
/// Null), so posting many rows binds straight from the stored cells.
class DatasetWriter {
public:
    explicit DatasetWriter(const Dataset& ds) : m_ds(ds) {}

    /// Forgets the table, the key and the statements: the SQL or the fields changed.
    void reset();
    /// Inserts the row with this id; fills an auto-increment key left Null.
    void insertRow(RowStore& store, int rowId, const std::vector<bool>& assigned);
    /// Updates the changed fields of the row; the key comes from the old values.
    void updateRow(const RowStore& store, int rowId, const RowStore::Snapshot& oldRow,
                   const std::vector<bool>& assigned);
    void deleteRow(const RowStore& store, int rowId);

    /// The table rows go to (checked to be a plain name); throws when there is none.
    static QString baseTable(const Dataset& ds);
    /// Indexes of the key fields used to find a row again.
    static std::vector<int> keyIndexes(const Dataset& ds);

private:
    /// What a statement does and to which fields: a verb letter, then one
    /// letter per field (set or not), then one per key field (Null or not).
    using Shape = std::string;
    struct KeptStatement {
        quint64 engineSerial = 0;  // the statement below is valid while this matches
        SqlStatement* statement = nullptr;
    };

    const QString& writeTable();
    const std::vector<int>& keys();
    static bool writable(const Dataset& ds, int field, const QString& table);
    QString columnName(int field) const;
    /// The shape buffer, cleared, with the verb and every field unset.
    Shape& newShape(char verb);
    /// Appends the key letters for a row whose key values are these cells.
    void addKeyShape(Shape& shape, const RowStore::Cell* keyRow);
    /// The kept statement for a shape, its SQL built on first use.
    SqlStatement& statementFor(const Shape& shape);
    QString sqlFor(const Shape& shape);
    QString whereByKey(const Shape& shape);
    /// Binds the fields the shape sets from the row's cells; the next position.
    int bindSetFields(SqlStatement& statement, const Shape& shape, const RowStore& store, const RowStore::Cell* row);
    /// Binds the key values that are not Null, from position on.
    void bindKeys(SqlStatement& statement, int position, const RowStore& store, const RowStore::Cell* keyRow);

    const Dataset& m_ds;
    QString m_table;                           // found once per open
    std::vector<bool> m_writable;              // fields that are columns of that table
    std::vector<int> m_keys;                   // found once per open, on first use
    bool m_keysKnown = false;
    QHash<QByteArray, KeptStatement> m_statements;  // by shape
    Shape m_shape;                             // built for each write, its room kept
    Shape m_lastShape;                         // rows in bulk mostly share one shape
    KeptStatement m_last;
};

}  // namespace platform
