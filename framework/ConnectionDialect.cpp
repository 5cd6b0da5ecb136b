/*
 * The dialect comes from the open connection itself, or else is read from its connection string
 * and base path. SQLite is the fallback when reading that string throws.
 */
#include "ConnectionDialect.h"

#include "Connection.h"
#include "ConnectionTarget.h"

#include <exception>

namespace framework {

platform::Dialect DialectOf(const platform::Connection& connection)
{
    if (connection.isOpen())
        return connection.dialect();
    try {
        return platform::ConnectionTarget::fromConnectionString(connection.connectionString(),
                                                                connection.basePath())
            .dialect;
    } catch (const std::exception&) {
        return platform::Dialect::SQLite;
    }
}

}  // namespace framework
