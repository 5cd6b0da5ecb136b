// An installation that stored blank keys before the master-data windows
// refused them: the next builder run gives blank-keyed base rows a key of
// their table's shape, lets staff and items keep the row they picked, turns
// blank sections of bill lines into Null, and the line views no longer take
// a line without section for the blank-keyed section.
#include "InstallationBuilder.h"

#include "Connection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct EmptyKeyUpgradeTest : ::testing::Test {
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("inst"));
    QString data = dir.filePath(QStringLiteral("data"));
    platform::Connection conn;

    /// Copies the built-in local schema scripts up to `last` into the data folder.
    void takeScripts(int last)
    {
        QDir().mkpath(data + QStringLiteral("/schema/local"));
        const QDir scripts(QStringLiteral(":/schema/local"));
        for (const QString& name : scripts.entryList(QDir::Files, QDir::Name)) {
            const QString target = data + QStringLiteral("/schema/local/") + name;
            if (name.left(3).toInt() <= last && !QFile::exists(target)) {
                ASSERT_TRUE(QFile::copy(scripts.filePath(name), target)) << name.toStdString();
            }
        }
    }

    void build()
    {
        InstallationBuilder builder(base);
        builder.setDataRoot(data);
        builder.build();
    }

    void openDatabase()
    {
        conn.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData.MDB").arg(base));
        conn.open();
    }

    /// One row per result row, its columns joined by '|' (Null as "~").
    QStringList rows(const QString& sql)
    {
        QStringList result;
        QSqlQuery q = conn.exec(sql);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("~") : q.value(i).toString());
            result << values.join(u'|');
        }
        return result;
    }
};

TEST_F(EmptyKeyUpgradeTest, BlankKeysGetKeysOfTheirShapeAndLinesWithoutSectionStayWithout)
{
    takeScripts(5);
    build();
    openDatabase();
    for (const char* statement : {
             "Insert Into Section (sID, OutID, sName) Values ('BM00003', 'BM00003', '内科'), ('', '', '空编号'), "
             "(' ', '7', '空格编号')",
             "Insert Into FitType (sID, sName) Values ('00002', '西药'), ('', '空类别')",
             "Insert Into Fittings (sID, sName, sType) Values ('', '无编号药', ''), ('YP0000000007', '阿司匹林', '00002')",
             "Insert Into ServItem (sID, sName, sType) Values ('FW0000000001', '挂号', ' ')",
             "Insert Into Employee (sID, sName, sSection) Values ('', '张三', ''), ('00001_00004', '李四', '')",
             "Insert Into CList (sID, sSection, sItemID, sUseage, nMoney) Values "
             "('XS_1', '', 'YP0000000007', '1201003', 3), ('XS_1', 'BM00003', '', '1201003', 4)",
         })
        conn.exec(QString::fromUtf8(statement));
    conn.close();

    takeScripts(6);
    build();
    openDatabase();

    EXPECT_EQ(rows(QStringLiteral("Select sID, OutID, sName From Section Order By nID")),
              (QStringList{QStringLiteral("BM00003|BM00003|内科"), QStringLiteral("BM00004|BM00004|空编号"),
                           QStringLiteral("BM00005|7|空格编号")}));
    EXPECT_EQ(rows(QStringLiteral("Select sID, sName From FitType Order By nID")),
              (QStringList{QStringLiteral("00002|西药"), QStringLiteral("00003|空类别")}));
    // Items and staff keep the blank-keyed row they had picked; a blank
    // without such a row becomes no category.
    EXPECT_EQ(rows(QStringLiteral("Select sID, sType From Fittings Order By nID")),
              (QStringList{QStringLiteral("YP0000000008|00003"), QStringLiteral("YP0000000007|00002")}));
    EXPECT_EQ(rows(QStringLiteral("Select sID, sType From ServItem")), QStringList{QStringLiteral("FW0000000001|~")});
    EXPECT_EQ(rows(QStringLiteral("Select sID, sSection From Employee Order By nID")),
              (QStringList{QStringLiteral("00001_00005|BM00004"), QStringLiteral("00001_00004|BM00004")}));

    EXPECT_EQ(rows(QStringLiteral("Select sSection From CList Order By nID")),
              (QStringList{QStringLiteral("~"), QStringLiteral("BM00003")}));
    EXPECT_EQ(rows(QStringLiteral("Select sBaseID, sName, nMoney From vListSectionSum")),
              (QStringList{QStringLiteral("||3"), QStringLiteral("BM00003|内科|4")}));
    EXPECT_EQ(rows(QStringLiteral("Select sSectionName, sTypeName From vListMedicalTypeFullCheck Order By nID")),
              (QStringList{QStringLiteral("|西药"), QStringLiteral("内科|~")}));
    EXPECT_EQ(rows(QStringLiteral("Select sTypeName, nMoney From vListTypeSum")),
              (QStringList{QStringLiteral("未分类|4"), QStringLiteral("西药|3")}));

    // A blank-keyed row added behind the windows' back is still not joined.
    conn.exec(QStringLiteral("Insert Into Section (sID, sName) Values ('', '又一个空编号')"));
    conn.exec(QStringLiteral("Insert Into CList (sID, sSection) Values ('XS_2', '')"));
    EXPECT_EQ(rows(QStringLiteral("Select sName From vListSectionSum Where sID = 'XS_2'")), QStringList{QString()});
}

}  // namespace
