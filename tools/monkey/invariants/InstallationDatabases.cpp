/*
 * Lists an installation's SQLite files by searching three fixed places in turn: the local database
 * at the top, each *.db in SysData, then the photo desk's database. Each group is sorted by name
 * without regard to case.
 */
#include "InstallationDatabases.h"

#include <QDir>

namespace monkey {

namespace {

void addMatching(const QString& folder, const QString& pattern, QStringList& files)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        files.append(dir.filePath(name));
}

}  // namespace

QStringList InstallationDatabases(const QString& installation)
{
    QStringList files;
    addMatching(installation, QStringLiteral("sysdata.mdb"), files);
    addMatching(installation + QStringLiteral("SysData"), QStringLiteral("*.db"), files);
    addMatching(installation + QStringLiteral("framegrab"), QStringLiteral("sysdata.mdb"), files);
    return files;
}

}  // namespace monkey
