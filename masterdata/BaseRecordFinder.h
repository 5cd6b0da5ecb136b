#pragma once
// "Find" of the drug and employee windows: the base-data picker of the
// outside library over a table, then the grid moves to the row picked.
#include <QString>

namespace platform {
class Dataset;
}

namespace masterdata {

enum class FindResult {
    Cancelled,  ///< no row picked (or the library could not be called; it said so)
    Found,      ///< the query now stands on the row picked
    Missing,    ///< a row was picked that the query does not hold
};

/// Runs the picker over `table` on the query's connection (request head
/// from the main window) and locates the picked key in the query's sID.
/// Errors pass to the caller.
FindResult FindBaseRecord(platform::Dataset* query, const QString& table);

}  // namespace masterdata
