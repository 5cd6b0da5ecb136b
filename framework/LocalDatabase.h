#pragma once
// The local configuration database SysData.MDB: its password and the
// connection strings the window bases build for it.
//
// The database password is a setting, not a constant of the code: it is
// read from the environment variable CLINIC_SYSDATA_PASSWORD and defaults
// to the password every installation was shipped with. It never appears in
// a message: texts that may carry a connection string go through
// platform::ConnectionString::maskPasswords before they are shown.
#include <QString>

namespace framework {

/// Name of the local database file as the programs spell it; on disk it is
/// matched without regard to letter case.
inline constexpr const char* kSysDataFileName = "SysData.MDB";

/// The environment variable that overrides the local database password.
inline constexpr const char* kSysDataPasswordVariable = "CLINIC_SYSDATA_PASSWORD";

/// The password of the local database (see above).
QString LocalDatabasePassword();

/// The shapes of the local connection string the bases build.
enum class JetStringForm {
    MainV1,      ///< Provider;User ID=Admin;Data Source;Password
    MainV2,      ///< Provider;Locale Identifier=2057;Persist Security Info=False;User ID=Admin;Data Source;Password
    ConfigReader, ///< Provider;Data Source;Persist Security Info=False;Password
    Linkset       ///< Provider;Data Source;Password (the configuration tool)
};

/// The Jet connection string of a database file, with the local password.
/// A path that needs it is quoted, so any file name survives the parser.
QString JetConnectionString(const QString& databaseFile, JetStringForm form);
/// The same with a password of the caller's (the configuration tool's ini may name another).
QString JetConnectionString(const QString& databaseFile, JetStringForm form, const QString& password);

}  // namespace framework
