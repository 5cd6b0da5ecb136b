#pragma once
// Work that writes several rows as one unit: either all of it reaches the
// database or none of it does.
//
//     withTransaction(conn, [&] { lines.post(); bill.post(); },
//                     [&] { lines.requery(); });  // show what the table holds again
#include <functional>

namespace platform {

class Connection;

/// Runs work inside a transaction on the connection and commits it. When the
/// work or the commit throws, what the work wrote is rolled back, onRollback
/// runs (to bring in-memory rows back in line with the database), and the
/// error is passed on unchanged. Should onRollback fail too, a DbError naming
/// both failures is thrown instead.
///
/// On a connection already inside a transaction the work joins it: commit,
/// rollback and onRollback are then left to that transaction's owner, and the
/// error is only passed on.
void withTransaction(Connection& connection, const std::function<void()>& work,
                     const std::function<void()>& onRollback = {});

}  // namespace platform
