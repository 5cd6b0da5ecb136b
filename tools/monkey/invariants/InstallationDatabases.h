#pragma once
// The SQLite databases of an installation: SysData.MDB, the embedded
// engine's SysData/*.db (not the backups) and framegrab/SysData.MDB, those
// that exist, in that order. The file names are found without regard to
// letter case, as the programs find them.
#include <QString>
#include <QStringList>

namespace monkey {

/// installation ends in "/".
QStringList InstallationDatabases(const QString& installation);

}  // namespace monkey
