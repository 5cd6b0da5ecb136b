#pragma once
// Shared pieces of the widget tests: one QApplication for the process, a
// small SQLite table opened through platform::Connection, and a scripted
// dialog service that fails the test on any dialog it was not told about.
#include "Connection.h"
#include "Dataset.h"
#include "ScriptedDialogService.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace widgettest {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "platform_widgets_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);  // lives for the whole process
}

/// Items: three rows with a hidden key, a read-only column and money.
inline const char* kItemsSchema = R"(
create table Items (nID integer primary key autoincrement, sID text collate nocase unique,
  sName text collate nocase, sType text, nPrice real, nCount real, lEnable boolean,
  dDate datetime, sComment longtext);
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00001', 'Aspirin', 'T1', 1234.5, 2, 1, '2024-03-01 08:30:00', 'first');
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00002', 'Bandage', 'T2', -2, 1, 0, null, null);
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00003', 'Cotton', 'T9', null, 3, null, '2024-03-02 00:00:00', '');
create table Types (sID text collate nocase primary key, sName text);
insert into Types (sID, sName) values ('T1', 'Tablets');
insert into Types (sID, sName) values ('T2', 'Dressings');
)";

/// A temporary database file with the Items and Types tables.
struct TempDatabase {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    platform::Connection conn;

    TempDatabase()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);  // an empty file is an empty SQLite database
        file.close();
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
        conn.open();
        conn.execScript(QString::fromUtf8(kItemsSchema));
    }

    QVariant scalar(const QString& sql, const QVariantMap& params = {}) { return conn.scalar(sql, params); }
};

/// A fixture with the application, the database, an open Items dataset and
/// a dialog service that treats every unplanned dialog as a failure.
struct WidgetTest : ::testing::Test {
    static void SetUpTestSuite() { ensureApplication(); }

    TempDatabase db;
    platform::ScriptedDialogService dialogs;
    platform::Dataset items{&db.conn};

    WidgetTest()
    {
        dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
        items.setSql(QStringLiteral("select * from Items order by sID"));
        items.open();
    }

    QVariant stored(const QString& column, const QString& id)
    {
        return db.scalar(QStringLiteral("select %1 from Items where sID = :id").arg(column), {{QStringLiteral("id"), id}});
    }
};

}  // namespace widgettest
