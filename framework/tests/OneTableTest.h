#pragma once
// A fixture for the data routines: a test database built from a schema, the
// dialog script, one dataset over one table named as a window names its
// query, and the stored value of a column read past the dataset.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "Dataset.h"

#include <gtest/gtest.h>

struct OneTableTest : ::testing::Test {
    clinictest::TestDb db;
    clinictest::ScriptedDialogs dialogs;
    platform::Dataset ds{&db.conn};

    /// The dataset is named `datasetName` and reads `sql`; it is not opened.
    /// `table` and its `keyColumn` are what stored() reads.
    OneTableTest(const char* schema, const char* table, const char* keyColumn, const char* datasetName,
                 const char* sql)
        : db(QString::fromUtf8(schema)), m_table(QString::fromLatin1(table)), m_keyColumn(QString::fromLatin1(keyColumn))
    {
        ds.setObjectName(QString::fromLatin1(datasetName));
        ds.setSql(QString::fromUtf8(sql));
    }

    /// `column` of the row whose key is `key`, as stored.
    QVariant stored(const QString& column, const QString& key)
    {
        return db.conn.scalar(QStringLiteral("select %1 from %2 where %3 = :key").arg(column, m_table, m_keyColumn),
                              {{QStringLiteral("key"), key}});
    }

private:
    QString m_table;
    QString m_keyColumn;
};
