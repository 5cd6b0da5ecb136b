#pragma once
// The SQL dialect a statement must be written in before its connection is
// open: a connection only learns its dialect when it opens, but a query that
// opens it must already be written for the server it will reach.
#include "Dialect.h"

namespace platform {
class Connection;
}

namespace framework {

/// The dialect of an open connection, else the one its connection string
/// names; SQLite when the string cannot be read (the statement then fails
/// with the connection's own error when it opens).
platform::Dialect DialectOf(const platform::Connection& connection);

}  // namespace framework
