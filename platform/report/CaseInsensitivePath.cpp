/*
 * Turns a template path into one that exists on disk. Backslashes become slashes, and an existing
 * path is returned as it is. Otherwise each component is walked from "/" or the current folder,
 * taken as written when it exists, else as the first directory entry equal to it ignoring case.
 */
#include "CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform::report {

QString CaseInsensitivePath::resolve(const QString& path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.trimmed().isEmpty())
        return {};
    if (QFileInfo::exists(normalised))
        return normalised;

    const bool absolute = normalised.startsWith(QLatin1Char('/'));
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QDir dir(current);
        QString match;
        // "." and ".." are kept as written, since the entry list leaves them out and could never
        // match them.
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(dir.filePath(part))) {
            match = part;
        } else {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        // A component with no match in its folder ends the walk with an empty result.
        if (match.isEmpty())
            return {};
        current = dir.filePath(match);
    }
    // Walking a relative path from "." yields "./..."; the prefix is dropped unless the caller
    // wrote it, so "Reports/A.RMF" resolves to "reports/a.rmf", not "./reports/a.rmf".
    if (!absolute && current.startsWith(QLatin1String("./")) && !normalised.startsWith(QLatin1String("./")))
        current = current.mid(2);
    return current;
}

}  // namespace platform::report
