#pragma once
#include "Field.h"
#include "RowStore.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

#include <vector>

namespace platform {

class Connection;
class SqlStatement;

/// Runs a SELECT with ":name" parameters on a connection's engine and fills
/// the fields (with their default display settings) and the rows.
class DatasetReader {
public:
    /// A SELECT prepared once, to be run again with other values.
    struct Prepared {
        std::unique_ptr<SqlStatement> statement;
        QStringList occurrences;  ///< parameter names by position
    };
    static Prepared prepare(Connection& connection, const QString& sql);
    /// Binds every parameter of a prepared SELECT; a name without a value is Null.
    static void bind(const Prepared& prepared, const QVariantMap& params);
    /// params: keys lower-cased; a parameter without a value is Null.
    static std::vector<Field> fetch(Connection& connection, const QString& sql, const QVariantMap& params,
                                    RowStore& store);
};

}  // namespace platform
