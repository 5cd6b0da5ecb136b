// The data clean-up: which tables each check box empties, all or nothing
// in one transaction, and one message for each failure.
#include "MasterDataFixture.h"

#include "TFrm_SysClear.h"

#include "Connection.h"
#include "TDMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

namespace masterdata::test {
namespace {

// chk_Base empties these six tables and chk_Work empties the two bill tables below.
const QStringList kBaseTables{QStringLiteral("FitType"), QStringLiteral("Fittings"), QStringLiteral("Employee"),
                              QStringLiteral("Section"), QStringLiteral("Storer"),  QStringLiteral("ServItem")};
const QStringList kWorkTables{QStringLiteral("CBill"), QStringLiteral("CList")};

struct SysClearTest : MasterDataTest {
    // Every base and bill table starts with one row keyed K1.
    SysClearTest()
    {
        for (const QString& table : kBaseTables + kWorkTables)
            exec(QStringLiteral("Insert Into %1 (sID) Values ('K1')").arg(table));
    }
    /// Tables (that exist) still holding their row.
    QStringList filled()
    {
        QStringList tables;
        for (const QString& table : kBaseTables + kWorkTables) {
            // Reading sqlite_master first means a dropped table counts as not filled, instead of
            // making count fail.
            const bool exists = scalar(QStringLiteral("Select Count(*) From sqlite_master Where name=:t"),
                                       {{QStringLiteral("t"), table}})
                                    .toInt() > 0;
            if (exists && count(table) > 0)
                tables << table;
        }
        return tables;
    }
    // Sets both boxes, then sets Yes for the confirmation and Ok for the closing message before
    // pressing cmd_Clear.
    void clear(QWidget* window, bool base, bool work)
    {
        part<QCheckBox>(window, "chk_Base")->setChecked(base);
        part<QCheckBox>(window, "chk_Work")->setChecked(work);
        dialogs.answerMessage(platform::DialogButton::Yes);
        dialogs.answerMessage(platform::DialogButton::Ok);
        press(window, "cmd_Clear");
    }
};

TEST_F(SysClearTest, EachCheckBoxEmptiesItsTables)
{
    auto* window = open<TFrm_SysClear>();
    // The window opens with only chk_Work checked.
    EXPECT_FALSE(part<QCheckBox>(window, "chk_Base")->isChecked());
    EXPECT_TRUE(part<QCheckBox>(window, "chk_Work")->isChecked());

    // With neither box checked nothing is emptied. chk_Work then empties the bills, and chk_Base
    // empties the rest.
    clear(window, false, false);
    EXPECT_EQ(filled(), kBaseTables + kWorkTables);
    clear(window, false, true);  // the defaults: the bills only
    EXPECT_EQ(filled(), kBaseTables);
    clear(window, true, false);
    EXPECT_EQ(filled(), QStringList());

    // Each of the three runs shows two boxes, the question and the completion message, including
    // the run with nothing checked.
    ASSERT_EQ(dialogs.shown().size(), 6u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("确认清理数据吗？操作不能恢复！！！"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认"));
    EXPECT_EQ(dialogs.shown()[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("数据清理完毕！"));
}

TEST_F(SysClearTest, NoToTheQuestionChangesNothing)
{
    auto* window = open<TFrm_SysClear>();
    part<QCheckBox>(window, "chk_Base")->setChecked(true);
    dialogs.answerMessage(platform::DialogButton::No);
    press(window, "cmd_Clear");
    EXPECT_EQ(filled(), kBaseTables + kWorkTables);
    // Only the question appears: No ends the run before any message.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(SysClearTest, AFailingStatementUndoesTheWholeRunWithOneMessage)
{
    // Without Storer, the run fails partway through.
    exec(QStringLiteral("Drop Table Storer"));
    auto* window = open<TFrm_SysClear>();
    clear(window, true, true);
    // Every table that still exists keeps its row, including those that come before Storer in
    // kBaseTables, so the whole run was undone.
    EXPECT_EQ(filled(), (QStringList{QStringLiteral("FitType"), QStringLiteral("Fittings"), QStringLiteral("Employee"),
                                     QStringLiteral("Section"), QStringLiteral("ServItem"), QStringLiteral("CBill"),
                                     QStringLiteral("CList")}));
    // The two messages are the question and the error, and the error details name Storer.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].startsWith(QStringLiteral("清理数据出错！")));
    EXPECT_TRUE(dialogs.messageDetails()[1].contains(QStringLiteral("Storer")));
    EXPECT_FALSE(dataModule->Conn_Main->inTransaction());
}

// When the connection is already inside a transaction, the run neither commits nor rolls it back.
// Rolling back afterwards restores every row.
TEST_F(SysClearTest, ARunInsideATransactionLeavesItsEndToItsOwner)
{
    auto* window = open<TFrm_SysClear>();
    platform::Connection& conn = *dataModule->Conn_Main;
    conn.open();
    conn.beginTransaction();
    clear(window, false, true);
    EXPECT_TRUE(conn.inTransaction());
    conn.rollback();
    EXPECT_EQ(filled(), kBaseTables + kWorkTables);
}

TEST_F(SysClearTest, ADatabaseThatCannotBeOpenedGivesOneMessage)
{
    auto* window = open<TFrm_SysClear>();
    // A data source in a missing directory cannot be opened. The run shows one error after the
    // question and empties nothing.
    dataModule->Conn_Main->setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/missing/SysData.MDB").arg(installation.dir.path()));
    clear(window, true, true);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].startsWith(QStringLiteral("清理数据出错！")));
    EXPECT_EQ(filled(), kBaseTables + kWorkTables);
}

TEST_F(SysClearTest, ItsKeysWorkFromTheFocusedCheckBox)
{
    // Escape and Alt+Q are "&Q返回上级", Alt+Y is "&Y执行清理".
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier, true}, {Qt::Key_Q, Qt::AltModifier, true},
                {Qt::Key_Y, Qt::AltModifier, false}};
    for (const auto& key : keys) {
        QPointer<QWidget> window = open<TFrm_SysClear>();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* box = part<QCheckBox>(window, "chk_Base");
        box->setFocus();
        // Alt+Y starts the clearing and asks first. Answering No leaves every table filled.
        if (!key.closes)
            dialogs.answerMessage(platform::DialogButton::No);
        QTest::keyClick(box, key.key, key.modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The key code is added to the failure text so a failure shows which key was pressed.
        EXPECT_EQ(window.isNull(), key.closes) << key.key;
    }
    // The only question across all three windows comes from Alt+Y.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("确认清理数据吗？操作不能恢复！！！")});
    EXPECT_EQ(filled(), kBaseTables + kWorkTables);
}

}  // namespace
}  // namespace masterdata::test
