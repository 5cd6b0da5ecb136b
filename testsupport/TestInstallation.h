#pragma once
// An installation in a temporary folder as the installation builder makes
// it (SysData.MDB with every local schema script, Reports/, SysData/; the
// demo installation's sample rows when asked for), with its SysData.MDB open
// on db. Without a database the folder is there but empty.
#include "Connection.h"

#include <QString>
#include <QTemporaryDir>

namespace clinictest {

struct Installation {
    QTemporaryDir dir;
    QString base = dir.path() + QStringLiteral("/inst/");  ///< ends with "/"
    platform::Connection db;

    explicit Installation(bool withDatabase = true, bool demoData = false);

    QString localDatabase() const { return base + QStringLiteral("SysData.MDB"); }
    /// A folder below the installation (created), with a trailing "/".
    QString folder(const QString& relative) const;
    /// An empty file in the installation folder.
    void touch(const QString& name) const;
};

}  // namespace clinictest
