/*
 * Looks up the sheet password in order: a non-empty environment variable, then the QSettings key,
 * then the built-in default.
 */
#include "ExportSettings.h"

#include <QSettings>

namespace platform::report {

QString ExportSettings::defaultSheetPassword()
{
    return QStringLiteral("\"vorpin\"");
}

QString ExportSettings::sheetPassword()
{
    const QString fromEnvironment = qEnvironmentVariable(kPasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // A default-constructed QSettings reads the store named by the application's organisation and
    // name.
    const QSettings settings;
    return settings.value(QLatin1String(kPasswordKey), defaultSheetPassword()).toString();
}

}  // namespace platform::report
