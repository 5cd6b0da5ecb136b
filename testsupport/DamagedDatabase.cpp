#include "DamagedDatabase.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace clinictest {

void DamagePages(const QString& databaseFile)
{
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << databaseFile.toStdString();
    const qint64 pageSize = 4096;
    ASSERT_GT(file.size(), 4 * pageSize);
    file.seek(file.size() - 2 * pageSize);
    file.write(QByteArray(8, '\xA5'));
}

}  // namespace clinictest
