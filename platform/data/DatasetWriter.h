#pragma once
#include "RowStore.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform {

class Dataset;
class SqlStatement;

/// Writes posted and deleted rows of a dataset back to its base table by key,
/// every value a bound parameter. It learns the table and which fields are
/// its columns once per open, and keeps one insert statement for each set of
/// columns written, so posting many rows binds straight from the stored cells.
class DatasetWriter {
public:
    explicit DatasetWriter(const Dataset& ds) : m_ds(ds) {}

    /// Forgets the table and the statements: the SQL or the fields changed.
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
    struct InsertStatement {
        QString sql;
        quint64 engineSerial = 0;        // the statement below is valid while this matches
        SqlStatement* statement = nullptr;
    };

    const QString& writeTable();
    static bool writable(const Dataset& ds, int field, const QString& table);
    QString whereByKey(const std::function<QVariant(int)>& valueOf, QVariantList& binds) const;
    /// Runs one statement; returns the number of rows changed.
    qint64 execute(const QString& sql, const QVariantList& binds);

    const Dataset& m_ds;
    QString m_table;                           // found once per open
    std::vector<bool> m_writable;              // fields that are columns of that table
    QHash<QByteArray, InsertStatement> m_inserts;  // by the set of columns written
};

}  // namespace platform
