#pragma once
#include "Field.h"
#include "RowStore.h"

#include <QVariantMap>

#include <vector>

namespace platform {

class Connection;

/// Runs a SELECT with ":name" parameters on a connection's engine and fills
/// the fields (with their default display settings) and the rows.
class DatasetReader {
public:
    /// params: keys lower-cased; a parameter without a value is Null.
    static std::vector<Field> fetch(Connection& connection, const QString& sql, const QVariantMap& params,
                                    RowStore& store);
    /// Runs a SELECT whose columns are those the store was reset to and adds
    /// its rows after the ones the store holds.
    static void append(Connection& connection, const QString& sql, const QVariantMap& params, RowStore& store);
};

}  // namespace platform
