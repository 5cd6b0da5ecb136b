// The one rule that splits a failure's text into the clerk's sentences and
// the details: English engine texts, statements, component names and check
// lines never reach the box's text, whoever composed the message.
#include "FailureText.h"

#include "EngineFailure.h"

#include <gtest/gtest.h>

using platform::EngineFailure;

TEST(FailureText, TheClerkReadsSentencesAndTheRestIsDetails)
{
    const QString busy = platform::statementFailureText(EngineFailure::Busy, QStringLiteral("database is locked"),
                                                        QStringLiteral("Insert Into QList (sName) Values (:sName)"));
    const QString other = platform::statementFailureText(EngineFailure::Other, QStringLiteral("no such table: QList"),
                                                         QStringLiteral("Select * From QList"));
    struct Case {
        QString message;
        QString text;
        QString details;
    };
    const Case cases[] = {
        {busy, QStringLiteral("数据库正被其他用户或程序使用，请稍后再试。"),
         QStringLiteral("database is locked：Insert Into QList (sName) Values (:sName)")},
        {QStringLiteral("[SaveData]保存数据出错！\r") + busy,
         QStringLiteral("保存数据出错！\r数据库正被其他用户或程序使用，请稍后再试。"),
         QStringLiteral("[SaveData]\ndatabase is locked：Insert Into QList (sName) Values (:sName)")},
        // An engine failure of no known class: the routine's sentence alone.
        {QStringLiteral("[Qry_R]读取数据出错！\r") + other, QStringLiteral("读取数据出错！"),
         QStringLiteral("[Qry_R]\nno such table: QList\nSelect * From QList")},
        // Composed without the mark: English lines and statements still go.
        {QStringLiteral("[GetSQLResult(1)]获取指令结果出错！\rPRAGMA quick_check(3)\r\nout of memory"),
         QStringLiteral("获取指令结果出错！"),
         QStringLiteral("[GetSQLResult(1)]\nPRAGMA quick_check(3)\nout of memory")},
        // Nothing for the clerk: he is told where to look.
        {QStringLiteral("disk I/O error"), QStringLiteral("操作没有完成，原因请看详细信息。"),
         QStringLiteral("disk I/O error")},
        // A sentence naming a file keeps it; after the mark everything is detail.
        {platform::withDetails(QStringLiteral("数据库文件“D:/诊所/SysData.MDB”已损坏。"),
                               QStringLiteral("*** in database main ***\rPage 5: btreeInitPage() returns error code 11")),
         QStringLiteral("数据库文件“D:/诊所/SysData.MDB”已损坏。"),
         QStringLiteral("*** in database main ***\nPage 5: btreeInitPage() returns error code 11")},
        {QStringLiteral("要保存的编号已经存在。"), QStringLiteral("要保存的编号已经存在。"), QString()},
        // Where the program looked stays with the clerk.
        {QStringLiteral("找不到本地数据库，已在这些文件夹中查找：\r/opt/诊所/\rD:\\Clinic\\"),
         QStringLiteral("找不到本地数据库，已在这些文件夹中查找：\r/opt/诊所/\rD:\\Clinic\\"), QString()},
    };
    for (const Case& c : cases) {
        const platform::FailureText split = platform::splitFailureText(c.message);
        EXPECT_EQ(split.text, c.text) << c.message.toStdString();
        EXPECT_EQ(split.details, c.details) << c.message.toStdString();
    }
    EXPECT_FALSE(platform::plainFailureText(busy).contains(platform::kDetailsMark));
}
