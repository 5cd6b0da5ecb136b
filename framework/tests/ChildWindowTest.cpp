// The child-window base: rights check at paint time, first-activation hooks,
// the usage code, Enter moving the focus, the focus of a window just
// opened, and freeing the window once.
#include "WindowTestSupport.h"

#include "NavigationBar.h"
#include "TFrm_Base.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace windowtest;

namespace {

// Counts Child destructions, so each test can check that a window is freed exactly once.
int g_freed = 0;

// A minimal child window with two editors for the focus tests. setRights fills the module and unit
// that the rights check asks about, and hooks counts the runs of InitData.
class Child : public framework::TFrm_Base {
public:
    explicit Child(BaseVersion version) : TFrm_Base(version)
    {
        setObjectName(QStringLiteral("Frm_Child"));
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("edt_First"));
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("edt_Second"));
        layout->addWidget(first);
        layout->addWidget(second);
    }
    ~Child() override { ++g_freed; }

    void setRights(const QString& module, const QString& unit)
    {
        sPopModule = module;
        sPopUnit = unit;
    }
    /// Paints the window as the window system would, shown or not.
    void paintNow()
    {
        // The paint event is sent directly, so the rights check runs even for a window that is
        // hidden or not yet activated.
        QPaintEvent paint(rect());
        QCoreApplication::sendEvent(this, &paint);
    }

    QLineEdit* first;
    QLineEdit* second;
    int hooks = 0;
    std::function<void()> onInitData;

protected:
    void InitData() override
    {
        ++hooks;
        if (onInitData)
            onInitData();
    }
};

struct ChildWindow : windowtest::MainWindowFixture {
    // The counter is reset for each test, because windows freed by earlier tests would otherwise
    // be counted.
    ChildWindow() { g_freed = 0; }
};

// The refusal box shows this text followed by Module.Unit.
const QString kRefusal = QStringLiteral("您没有访问该模块的权限！请联系系统管理员。\r");

}  // namespace

TEST_F(ChildWindow, Version1AsksTheDefaultRightsAtEveryPaintAfterActivation)
{
    auto* child = new Child(BaseVersion::V1);
    // The rights asked here are cleared after ShowMdiChild, so the expectation below counts only
    // the two later paints.
    child->paintNow();  // before the first activation: not asked yet is fine, never refused
    mdi.ShowMdiChild(child);
    mdi.rightsAsked.clear();
    child->paintNow();
    child->paintNow();
    // With no module set, version 1 asks Common.ComCommon.Run again on every paint.
    EXPECT_EQ(mdi.rightsAsked, QStringList(2, QStringLiteral("Common.ComCommon.Run")));
}

TEST_F(ChildWindow, Version2ChecksOnlyANamedModuleAndOnlyOnce)
{
    auto* plain = new Child(BaseVersion::V2);
    mdi.ShowMdiChild(plain);
    plain->paintNow();
    // Version 2 asks nothing when no module is named.
    EXPECT_TRUE(mdi.rightsAsked.isEmpty());

    auto* named = new Child(BaseVersion::V2);
    named->setRights(QStringLiteral("Stat"), QStringLiteral("Query"));
    mdi.ShowMdiChild(named);
    named->paintNow();
    named->paintNow();
    // Two paints but only one question, after which lPopedomChecked stays set.
    EXPECT_EQ(mdi.rightsAsked, QStringList{QStringLiteral("Stat.Query.Run")});
    EXPECT_TRUE(named->lPopedomChecked());
}

TEST_F(ChildWindow, ARefusalShowsTheMessageAndClosesTheWindowOnce)
{
    // With rights set to 0 every check is refused. Both versions are tried, each shown as an MDI
    // child and as a modal form.
    mdi.rights = 0;
    for (BaseVersion version : {BaseVersion::V1, BaseVersion::V2}) {
        for (bool modal : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "version " << int(version) << (modal ? " modal" : " mdi"));
            g_freed = 0;
            dialogs.clearLog();
            QPointer<Child> child = new Child(version);
            child->setRights(QStringLiteral("Mod"), QStringLiteral("Unit"));
            dialogs.expectMessage();
            if (modal) {
                // In the modal case the paint happens inside the modal loop. The refusal must
                // close the child or hide the dialog before the loop is answered.
                dialogs.answerModal([&](QDialog& dialog) {
                    windowtest::activate(&dialog);
                    child->paintNow();
                    windowtest::processEvents();
                    EXPECT_TRUE(child.isNull() || !dialog.isVisible());
                    return QDialog::Rejected;
                });
                mdi.ShowModalForm(child);
            } else {
                mdi.ShowMdiChild(child);
                child->paintNow();
                child->paintNow();
                windowtest::processEvents();
            }
            windowtest::flushDeletes();
            EXPECT_TRUE(child.isNull());
            EXPECT_EQ(g_freed, 1);
            // The modal path leaves two entries in the log of shown dialogs, and the refusal box
            // is the last one.
            ASSERT_EQ(dialogs.shown().size(), modal ? 2u : 1u);
            const auto& box = dialogs.shown().back();
            EXPECT_EQ(box.text, kRefusal + QStringLiteral("Mod.Unit"));
            EXPECT_EQ(box.caption, QStringLiteral("权限不足"));
            EXPECT_EQ(box.icon, platform::DialogIcon::Question);
        }
    }
}

TEST_F(ChildWindow, ARefusalFoundBeforeTheFirstActivationStillClosesTheWindow)
{
    // Here the refusal comes from rights set to -1, and the window is painted before its first
    // activation.
    mdi.rights = -1;
    for (BaseVersion version : {BaseVersion::V1, BaseVersion::V2}) {
        g_freed = 0;
        QPointer<Child> child = new Child(version);
        child->setRights(QStringLiteral("Mod"), QStringLiteral("Unit"));
        child->paintNow();  // painted before it was ever activated
        // A refusal found before activation shows nothing yet. The box and the closing follow once
        // ShowMdiChild activates the window.
        EXPECT_TRUE(dialogs.shown().empty());
        dialogs.expectMessage();
        mdi.ShowMdiChild(child);
        // InitData still runs once before the window is closed.
        EXPECT_EQ(child->hooks, 1);
        windowtest::processEvents();
        EXPECT_TRUE(child.isNull()) << int(version);
        EXPECT_EQ(g_freed, 1);
        dialogs.clearLog();
    }
}

TEST_F(ChildWindow, AFailingHookIsReportedOnceAndNeverRunAgain)
{
    auto* failing = new Child(BaseVersion::V2);
    // InitData throws, so the base catches the failure and shows it. The test expects the fixed
    // sentence as the message and the exception text as the detail.
    failing->onInitData = [] { throw std::runtime_error("boom"); };
    dialogs.expectMessage();
    QMdiSubWindow* frame = mdi.ShowMdiChild(failing);
    auto* other = new Child(BaseVersion::V2);
    mdi.ShowMdiChild(other);
    // Activating the failed window again does not rerun its hook, which the count of 1 below
    // confirms.
    mdi.mdiArea()->setActiveSubWindow(frame);
    EXPECT_EQ(failing->hooks, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("初始化出错！")});
    EXPECT_EQ(dialogs.messageDetails(), QStringList{QStringLiteral("boom")});
}

TEST_F(ChildWindow, UsageCodeIsUpperCasedInVersion2Only)
{
    const struct {
        BaseVersion version;
        const char* expected;
    } cases[] = {{BaseVersion::V1, "ill-Check"}, {BaseVersion::V2, "ILL-CHECK"}};
    for (const auto& c : cases) {
        Child child(c.version);
        child.SetsUseage(QStringLiteral("ill-Check"));
        // Version 1 keeps the usage code's case and version 2 upper-cases it.
        EXPECT_EQ(child.sUseage(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ChildWindow, EnterMovesTheFocusInBothVersions)
{
    for (BaseVersion version : {BaseVersion::V1, BaseVersion::V2}) {
        QPointer<Child> child = new Child(version);
        child->show();
        windowtest::activate(child);
        child->first->setFocus();
        // Return acts like Tab, moving the focus from the first editor to the second.
        QTest::keyClick(child->first, Qt::Key_Return);
        EXPECT_TRUE(child->second->hasFocus()) << int(version);
        child->close();
        windowtest::flushDeletes();
        // closes and frees a window that was shown without MDI.
        EXPECT_TRUE(child.isNull());  // a window shown on its own frees itself
    }
}

TEST_F(ChildWindow, AWindowOpenedFromTheNavigationBarTakesTheFocusAtOnce)
{
    // The first editor is read-only: the focus goes to the first that takes input.
    auto open = [](bool modal) {
        auto* child = new Child(BaseVersion::V1);
        child->first->setReadOnly(true);
        if (modal)
            Frm_MDI->ShowModalForm(child);
        else
            Frm_MDI->ShowMdiChild(child);
    };
    platform::NavigationBar bar(&mdi);
    bar.addGroup(QStringLiteral("业务"));
    QToolButton* mdiItem = bar.addItem(0, QStringLiteral("Bar_Mdi"), QStringLiteral("统计"), [&] { open(false); });
    QToolButton* modalItem = bar.addItem(0, QStringLiteral("Bar_Modal"), QStringLiteral("资料"), [&] { open(true); });
    bar.show();
    activate(&mdi);

    QTest::mouseClick(mdiItem, Qt::LeftButton);
    processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("edt_Second"));
    // The focus lands inside the active subwindow, which is the window just opened.
    EXPECT_TRUE(mdi.mdiArea()->activeSubWindow() && mdi.mdiArea()->activeSubWindow()->isAncestorOf(focus));

    QString modalFocus;
    // A modal form runs its own loop, so the focus is sampled from inside that loop before the
    // form is rejected.
    dialogs.answerModal([&](QDialog&) {
        if (QWidget* w = QApplication::focusWidget())
            modalFocus = w->objectName();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(modalItem, Qt::LeftButton);
    EXPECT_EQ(modalFocus, QStringLiteral("edt_Second"));
    // The open MDI child is closed and deleted so that none outlive the test's main window.
    mdi.CloseSubForms(false);
    flushDeletes();
}
