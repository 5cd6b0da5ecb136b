#pragma once
// What a connection string opens on this platform:
//   Provider=Microsoft.Jet.OLEDB.4.0; Data Source=FILE      -> the SQLite file FILE
//   Provider=SQLOLEDB.1; Data Source "."/"(local)"/empty,    -> the embedded engine:
//     no port; Initial Catalog=DB                               <base>/SysData/DB.db
//   Provider=SQLOLEDB.1; any other Data Source               -> SQL Server through
//                                                               QODBC + FreeTDS
// For SQL Server, "Integrated Security=SSPI" becomes the driver's trusted
// (Kerberos) login, "Encrypt=True" makes encryption required, and
// "Connect Timeout=N" the driver's time-out in seconds.
#include "ConnectionString.h"
#include "Dialect.h"

namespace platform {

struct ConnectionTarget {
    enum class Kind { SqliteFile, Odbc };
    Kind kind = Kind::SqliteFile;
    Dialect dialect = Dialect::SQLite;
    QString filePath;         ///< SqliteFile: the database file
    QString odbcString;       ///< Odbc: the DSN-less ODBC connection string (holds the password)
    QString description;      ///< for messages; never holds a password

    /// Maps a connection string. basePath is the installation folder whose
    /// SysData/ holds the embedded engine's databases. Throws DbError naming
    /// the bad part of the string.
    static ConnectionTarget fromConnectionString(const QString& text, const QString& basePath);
    /// Whether a SQL Server "Data Source" means the embedded engine:
    /// ".", "(local)", "localhost" or empty, with no port.
    static bool isEmbeddedSource(const QString& dataSource);
};

}  // namespace platform
