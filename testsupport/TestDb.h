#pragma once
// A temporary SQLite file SysData.MDB with a schema, opened through the
// connection string the programs use for their local database.
#include "Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

namespace clinictest {

struct TestDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    platform::Connection conn;

    /// A schema that fails fails the test.
    explicit TestDb(const QString& schema);

    QVariant scalar(const QString& sql, const QVariantMap& params = {}) { return conn.scalar(sql, params); }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

}  // namespace clinictest
