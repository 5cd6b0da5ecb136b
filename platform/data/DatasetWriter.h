#pragma once
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform {

class Dataset;

/// Writes posted and deleted rows of a dataset back to its base table by key,
/// every value a bound parameter.
class DatasetWriter {
public:
    using Row = std::vector<QVariant>;

    static void insertRow(Dataset& ds, Row& row, const std::vector<bool>& assigned);
    static void updateRow(Dataset& ds, const Row& oldRow, const Row& row, const std::vector<bool>& assigned);
    static void deleteRow(Dataset& ds, const Row& row);

    /// The table rows go to (checked to be a plain name); throws when there is none.
    static QString baseTable(const Dataset& ds);
    /// Indexes of the key fields used to find a row again.
    static std::vector<int> keyIndexes(const Dataset& ds);

private:
    static bool writable(const Dataset& ds, int field, const QString& table);
    static QString whereByKey(const Dataset& ds, const Row& row, QVariantList& binds);
    /// Runs one statement; returns the number of rows changed.
    static qint64 execute(Dataset& ds, const QString& sql, const QVariantList& binds, qint64* insertedId = nullptr);
};

}  // namespace platform
