/*
 * Path helpers that keep folders ending in "/" and find existing entries whose names differ only
 * in letter case.
 */
#include "InstallationPaths.h"

#include <QDir>
#include <QFileInfo>

namespace framework {

QString ExtractFilePath(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so left(0) yields "": "a/b.txt" gives "a/", "b.txt"
    // gives "".
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString ParentFolder(const QString& folder)
{
    QString f = WithTrailingSlash(folder);
    // "" and "/" are returned as they are.
    if (f.size() <= 1)
        return f;
    // Dropping the trailing slash lets ExtractFilePath cut the last folder: "/x/y/" becomes
    // "/x/y", then "/x/".
    f.chop(1);
    return ExtractFilePath(f);
}

QString ResolveInFolder(const QString& folder, const QString& name)
{
    const QString base = WithTrailingSlash(folder);
    if (name.isEmpty() || QFileInfo::exists(base + name))
        return base + name;
    // An empty folder is listed as the current directory, while the returned path stays relative.
    const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        // Entries are sorted by name, so the first case-insensitive match wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    }
    return base + name;
}

QString ResolvePathCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    // Without a slash, slash is -1: the folder is "" and the name is the whole path.
    const int slash = int(path.lastIndexOf(u'/'));
    return ResolveInFolder(path.left(slash + 1), path.mid(slash + 1));
}

}  // namespace framework
