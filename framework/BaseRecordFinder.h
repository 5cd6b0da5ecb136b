#pragma once
// "Find" of the list windows (drugs, employees, the medicine search): the
// base-data picker of the outside library over a table, then the list moves
// to the row picked.
#include <QString>

namespace platform {
class Dataset;
}

namespace framework {

enum class FindResult {
    Cancelled,  ///< no row picked (or the library could not be called; it said so)
    Found,      ///< the query now stands on the row picked
    Missing,    ///< a row was picked that the query does not hold
};

/// Runs the picker over `table` on the query's connection (request head
/// from the main window) and locates the picked key in the query's sID.
/// searchField empty: the picker searches as it always does; otherwise it
/// searches that field alone. Errors pass to the caller.
FindResult FindBaseRecord(platform::Dataset* query, const QString& table, const QString& searchField = QString());

}  // namespace framework
