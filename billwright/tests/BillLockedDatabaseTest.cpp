// Another program holds SysData.MDB (a second connection with an exclusive
// lock): a save that fails says so and leaves the window as it was, a window
// whose data could not be opened says so and opens it on the next command,
// and once the lock goes everything works as usual. Driven by key presses
// and clicks on the focused widget.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "BillSession.h"
#include "DataGrid.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

using billwright::TFrm_Bill;
using billwright::TFrm_CBill;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");
const QString kInUse = QStringLiteral("数据库正被其他用户或程序使用");

}  // namespace

struct LockedDatabaseTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        // The window's connection gives up on a lock at once: waiting out the
        // usual timeout first would change nothing of what is tested here.
        dataModule->Conn_Main->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    /// Another program takes the database, as a second connection.
    void lock() { inst.exec(QStringLiteral("BEGIN EXCLUSIVE")); }
    void unlock() { inst.exec(QStringLiteral("ROLLBACK")); }

    /// Gives a named widget of the window the focus; the widget that has it.
    QWidget* focus(QWidget* w, const char* name)
    {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(name));
        if (!widget)
            return nullptr;
        widget->setFocus();
        return QApplication::focusWidget();
    }

    /// A key pressed on whatever has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    static void clickButton(QWidget* w, const char* name)
    {
        auto* button = w->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    /// The last message shown contains the text.
    ::testing::AssertionResult lastMessageSays(const QString& text)
    {
        const QStringList shown = dialogs.messages();
        if (!shown.isEmpty() && shown.constLast().contains(text))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "messages: " << shown.join(QStringLiteral(" | ")).toStdString();
    }
};

// A bill typed with keys and saved; its name is changed and saved while the
// lock is held: the save fails and is answered. The lock goes, the clerk
// adds a line (the picker reads a list of its own) and saves again: the bill
// is stored whole, and the window paints the lines it holds.
TEST_F(LockedDatabaseTest, ASaveThatFailedOnALockSavesOnceTheLockIsGone)
{
    auto* w = open<TFrm_CBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    clickButton(w, "cmd_Add");
    const auto typeName = [&](const QString& name) {
        ASSERT_NE(focus(w, "txt_sCustName"), nullptr);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), name);
    };
    const auto pickLine = [&](const QString& item, Qt::KeyboardModifier modifier) {
        dialogs.pick(item);
        press(Qt::Key_Insert, modifier);
        mdi->activateWindow();  // the picker took the activation with it
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        w->GridView->setFocus();
    };
    typeName(QStringLiteral("Wang Wu"));
    pickLine(QStringLiteral("阿莫西林"), Qt::ControlModifier);
    press(Qt::Key_F2);
    ASSERT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 1);

    typeName(QStringLiteral("Li Si"));
    lock();
    dialogs.expectMessage();
    press(Qt::Key_F2);
    EXPECT_TRUE(lastMessageSays(kInUse));
    w->GridView->grab();
    unlock();
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sCustName From CBill")).toString(), QStringLiteral("Wang Wu"));

    pickLine(QStringLiteral("血常规"), Qt::ShiftModifier);
    press(Qt::Key_F2);
    w->GridView->grab();  // paints every line and the footer
    w->grab();
    QStringList shown;
    const int name = w->GridView->columnOfField(QStringLiteral("sName"));
    for (int row = 0; row < w->GridView->model()->rowCount(); ++row)
        shown << w->GridView->model()->index(row, name).data().toString();
    EXPECT_EQ(shown, (QStringList{"阿莫西林", "血常规"}));
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sCustName From CBill")).toString(), QStringLiteral("Li Si"));
    EXPECT_EQ(inst.scalar(QStringLiteral("Select Group_Concat(sName) From (Select sName From CList Order By nID)"))
                  .toString(),
              QStringLiteral("阿莫西林,血常规"));
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 22.5);
    EXPECT_FALSE(inst.conn.inTransaction());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// The window is opened while the database is held: it says so, once, in
// plain words; every command then tries to open the data again, saying so
// once more while the lock stays, and works as usual once it has gone.
TEST_F(LockedDatabaseTest, AWindowThatCouldNotOpenItsDataOpensItOnTheNextCommand)
{
    inst.addBill(kFirst, billwright::kOutpatientBill, 12.5);
    inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1, 1);

    struct Command {
        const char* what;
        std::function<void(LockedDatabaseTest&, TFrm_CBill*)> run;
        std::function<void(LockedDatabaseTest&)> expectAfterOpen;  // dialogs once the data opened
        std::function<void(LockedDatabaseTest&, TFrm_CBill*)> check;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](LockedDatabaseTest&, TFrm_CBill*) { press(k, m); };
    };
    const auto showsBill = [](LockedDatabaseTest&, TFrm_CBill* w) {
        EXPECT_EQ(w->sBillID(), kFirst);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txt_sID"))->text(), kFirst);
        EXPECT_EQ(w->Qry_List->recordCount(), 1);
    };
    const Command commands[] = {
        {"新增票据", [](LockedDatabaseTest&, TFrm_CBill* w) { clickButton(w, "cmd_Add"); }, {},
         [](LockedDatabaseTest&, TFrm_CBill* w) {
             EXPECT_EQ(w->sBillID(), QStringLiteral("XS_00001_0000000002"));
             EXPECT_EQ(w->Qry_Bill->state(), platform::DatasetState::Insert);
         }},
        {"保存单据 (F2)", key(Qt::Key_F2), {},
         [](LockedDatabaseTest& t, TFrm_CBill*) {
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CBill")), 1);
             EXPECT_DOUBLE_EQ(t.inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 12.5);
         }},
        {"上一份", [](LockedDatabaseTest&, TFrm_CBill* w) { clickButton(w, "cmd_Up"); }, {}, showsBill},
        {"下一份", [](LockedDatabaseTest&, TFrm_CBill* w) { clickButton(w, "cmd_Down"); }, {}, showsBill},
        {"修改单据 (Ctrl+E)", key(Qt::Key_E, Qt::ControlModifier), {},
         [](LockedDatabaseTest&, TFrm_CBill* w) { EXPECT_EQ(w->Qry_Bill->state(), platform::DatasetState::Edit); }},
        {"删除单据 (Ctrl+D)", key(Qt::Key_D, Qt::ControlModifier),
         [](LockedDatabaseTest& t) { t.dialogs.answerMessage(platform::DialogButton::Yes); },
         [](LockedDatabaseTest& t, TFrm_CBill*) {
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CBill")), 0);
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CList")), 0);
         }},
        {"添加药品 (Ctrl+Ins)", key(Qt::Key_Insert, Qt::ControlModifier),
         [](LockedDatabaseTest& t) { t.dialogs.expectMessage(); },  // the bill is browsed: not now
         [](LockedDatabaseTest& t, TFrm_CBill* w) {
             EXPECT_TRUE(t.lastMessageSays(QStringLiteral("请在修改、新增单据状态修改此数据！")));
             EXPECT_EQ(w->Qry_List->recordCount(), 1);
         }},
        {"添加项目 (Shift+Ins)", key(Qt::Key_Insert, Qt::ShiftModifier),
         [](LockedDatabaseTest& t) { t.dialogs.expectMessage(); },
         [](LockedDatabaseTest& t, TFrm_CBill*) {
             EXPECT_TRUE(t.lastMessageSays(QStringLiteral("请在修改、新增单据状态修改此数据！")));
         }},
        {"打印单据 (F11)", key(Qt::Key_F11),
         [](LockedDatabaseTest& t) {
             t.dialogs.answerModal([](QDialog& d) {
                 EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
                 return int(QDialog::Rejected);
             });
         },
         showsBill},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        lock();
        dialogs.expectMessage();
        auto* w = open<TFrm_CBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        action(w, "Pm_Print_Preview")->setChecked(true);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(lastMessageSays(kInUse));
        EXPECT_FALSE(dialogs.messages().constLast().contains(QStringLiteral("database is locked")))
            << "one plain message, without the engine's own words";
        EXPECT_TRUE(w->sBillID().isEmpty());
        ASSERT_NE(focus(w, "txt_sCustName"), nullptr);

        // Still held: the command tries, says so, and changes nothing.
        dialogs.expectMessage();
        c.run(*this, w);
        EXPECT_EQ(dialogs.messages().size(), 2);
        EXPECT_TRUE(lastMessageSays(kInUse));
        EXPECT_FALSE(w->Qry_Bill->isOpen());
        unlock();
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);

        // Gone: the same command opens the data and does its work.
        if (c.expectAfterOpen)
            c.expectAfterOpen(*this);
        ASSERT_NE(focus(w, "txt_sCustName"), nullptr);
        c.run(*this, w);
        EXPECT_TRUE(w->Qry_Bill->isOpen());
        c.check(*this, w);
        w->grab();

        w->session().discardChanges();
        EXPECT_TRUE(closeWindow(w));
        dialogs.clearLog();
        inst.exec(QStringLiteral("Delete From CList"));
        inst.exec(QStringLiteral("Delete From CBill"));
        inst.addBill(kFirst, billwright::kOutpatientBill, 12.5);
        inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5,
                     1, 1);
    }
}

// Commands that need no data, and closing, work from the failed state as
// they always do.
TEST_F(LockedDatabaseTest, AWindowThatCouldNotOpenItsDataStillClosesAndOpensAgain)
{
    lock();
    dialogs.expectMessage();
    auto* w = open<TFrm_CBill>();
    ASSERT_EQ(dialogs.messages().size(), 1);
    QStringList modals;
    dialogs.expectModal(&modals);
    trigger(w, "N2");  // 报表设计: the designer opens, touching no data
    EXPECT_EQ(modals, QStringList{QStringLiteral("ReportDesigner")});
    mdi->activateWindow();  // the designer took the activation with it
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    ASSERT_NE(focus(w, "txt_sCustName"), nullptr);
    press(Qt::Key_Q, Qt::AltModifier);  // 返回上级
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mdi->findChildren<TFrm_CBill*>().isEmpty());
    unlock();

    auto* again = open<billwright::TFrm_PayBill>();  // reopening the list
    EXPECT_TRUE(again->Qry_Bill->isOpen());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(closeWindow(again));
}
