#pragma once
namespace platform {

class Dataset;

/// Runs a dataset's SELECT and fills its fields and rows: straight through
/// the SQLite C API on embedded connections (fast and with column origins),
/// through QSqlQuery on ODBC.
class DatasetReader {
public:
    static void fetch(Dataset& ds);

private:
    static void fetchSqlite(Dataset& ds);
    static void fetchQt(Dataset& ds);
};

}  // namespace platform
