/*
 * Builds the temporary installation with the installation builder and opens its SysData.MDB on db,
 * or leaves only an empty folder; the helpers add folders and empty files below base.
 */
#include "TestInstallation.h"

#include "InstallationBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace clinictest {

Installation::Installation(bool withDatabase, bool demoData)
{
    if (!withDatabase) {
        QDir().mkpath(base);
        return;
    }
    InstallationBuilder builder(base);
    builder.setDemoData(demoData);
    builder.build();
    db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(localDatabase()));
    db.open();
}

QString Installation::folder(const QString& relative) const
{
    // base ends with "/", so "Reports" gives base + "Reports/"; mkpath also makes any missing
    // parents.
    const QString path = base + relative + u'/';
    QDir().mkpath(path);
    return path;
}

void Installation::touch(const QString& name) const
{
    QFile file(base + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace clinictest
