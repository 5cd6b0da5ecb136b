#pragma once
#include "RowStore.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform {

class Dataset;

/// Writes posted and deleted rows of a dataset back to its base table by key,
/// every value a bound parameter.
class DatasetWriter {
public:
    /// Inserts the row with this id; fills an auto-increment key left Null.
    static void insertRow(Dataset& ds, int rowId, const std::vector<bool>& assigned);
    /// Updates the changed fields of the row; the key comes from the old values.
    static void updateRow(Dataset& ds, int rowId, const RowStore::Snapshot& oldRow, const std::vector<bool>& assigned);
    static void deleteRow(Dataset& ds, int rowId);

    /// The table rows go to (checked to be a plain name); throws when there is none.
    static QString baseTable(const Dataset& ds);
    /// Indexes of the key fields used to find a row again.
    static std::vector<int> keyIndexes(const Dataset& ds);

private:
    static QString writeTable(Dataset& ds);
    static bool writable(const Dataset& ds, int field, const QString& table);
    static QString whereByKey(const Dataset& ds, const std::function<QVariant(int)>& valueOf, QVariantList& binds);
    /// Runs one statement; returns the number of rows changed.
    static qint64 execute(Dataset& ds, const QString& sql, const QVariantList& binds, qint64* insertedId = nullptr);
};

}  // namespace platform
