// The main window: its first activation connects the program to the case
// records, each command opens its window modally, 系统设置 does nothing and
// 退出 closes without asking.
#include "TFrm_MDI.h"

#include "Connection.h"
#include "ProgramStartup.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TDMain.h"
#include "TestInstallation.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace carewick {
namespace {

/// The program's main window on a fresh installation, shown, with its data module.
struct CarewickMain {
    clinictest::Installation installation{true, true};
    clinictest::ScriptedDialogs dialogs;
    std::unique_ptr<TFrm_MDI> mdi = std::make_unique<TFrm_MDI>(nullptr, installation.base);
    std::unique_ptr<framework::TDMain> dataModule;

    CarewickMain()
    {
        framework::SetProgramMainWindow(*mdi);
        dataModule = framework::CreateServerDataModule(TFrm_MDI::applicationTitle());
        mdi->show();
    }
    ~CarewickMain()
    {
        framework::DMain = nullptr;
        framework::Frm_MDI = nullptr;
        mdi.reset();
        dataModule.reset();
    }
};

TEST(CarewickMainWindow, CommandsOpenTheirWindowsModally)
{
    CarewickMain app;
    auto& mdi = app.mdi;
    auto& dialogs = app.dialogs;
    mdi->FormActivate();
    EXPECT_TRUE(framework::DMain->Conn_Main->connectionString().contains(QStringLiteral("Hospital")));
    EXPECT_EQ(mdi->sRegName, QStringLiteral("示例人民医院")) << "read from the main database";

    QStringList opened;
    const char* commands[] = {"mnu_Work_Patient", "mnu_Work_ServList", "mnu_Work_CheckList", "mnu_Qry_CanJi",
                              "mnu_Base_ILL",     "mnu_Base_CheckLevel", "mnu_Base_StateLevel", "mnu_Base_DiShi",
                              "mnu_Base_XianQu",  "mnu_Help_About"};
    for (const char* command : commands) {
        dialogs.expectModal(&opened);
        mdi->clickMenu(QString::fromLatin1(command));
    }
    EXPECT_EQ(opened, QStringList({"Frm_Patient", "Frm_ServList", "Frm_CheckList", "Frm_QryCanJi", "Frm_BaseInfo",
                                   "Frm_CheckLevel", "Frm_StateLevel", "Frm_DiShi", "Frm_XianQu", "Frm_About"}));

    // 系统设置 is there to be clicked and does nothing: no dialog (any would
    // fail the test), no window, no change of the connection.
    QAction* config = mdi->menuAction(QStringLiteral("mnu_Sys_Config"));
    ASSERT_NE(config, nullptr) << "the menu item exists";
    EXPECT_EQ(config->text(), QStringLiteral("系统设置"));
    EXPECT_TRUE(config->isEnabled() && config->isVisible());
    int triggered = 0;
    QObject::connect(config, &QAction::triggered, mdi.get(), [&triggered] { ++triggered; });
    const QWidgetList before = QApplication::topLevelWidgets();
    const QString connection = framework::DMain->Conn_Main->connectionString();
    mdi->clickMenu(QStringLiteral("mnu_Sys_Config"));
    EXPECT_EQ(triggered, 1) << "the click reached the item";
    EXPECT_EQ(QApplication::topLevelWidgets(), before);
    EXPECT_EQ(framework::DMain->Conn_Main->connectionString(), connection);

    // The status panel is 50 wide unless its text needs more.
    QCoreApplication::processEvents();
    auto* status = mdi->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(status, nullptr);
    const QList<QLabel*> panels = status->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels[0]->width(), std::max(50, panels[0]->sizeHint().width()));
    auto* quit = mdi->findChild<QToolButton*>(QStringLiteral("cmd_Quit"));
    ASSERT_NE(quit, nullptr);
    quit->click();
    EXPECT_FALSE(mdi->isVisible()) << "closed without asking";
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The menus open without the mouse: F10 and Alt on its own open the first
// menu, Alt with a menu's letter opens that menu, and each menu shows its
// letter.
TEST(CarewickMainWindow, TheMenusOpenFromTheKeyboard)
{
    CarewickMain app;
    auto& mdi = app.mdi;
    auto& dialogs = app.dialogs;
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    mdi->FormActivate();

    for (QAction* menu : mdi->menuBar()->actions())
        EXPECT_FALSE(QKeySequence::mnemonic(menu->text()).isEmpty()) << menu->text().toStdString();

    const auto target = [&mdi] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : static_cast<QWidget*>(mdi.get());
    };
    const struct {
        const char* keys;
        std::function<void(QWidget*)> press;
        const char* menu;
    } cases[] = {
        {"F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); }, "mnu_File_Main"},
        {"Alt alone", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Alt); }, "mnu_File_Main"},
        {"Alt+W", [](QWidget* w) { QTest::keyClick(w, Qt::Key_W, Qt::AltModifier); }, "mnu_Work_Main"},
        {"Alt+Q", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Q, Qt::AltModifier); }, "mnu_Qry_Main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        c.press(target());
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), QString::fromLatin1(c.menu));
        QTest::keyClick(popup, Qt::Key_Escape);
        if (QWidget* still = QApplication::activePopupWidget())
            QTest::keyClick(still, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // The menu opens on its first entry, and Enter runs it: Alt+W, Enter
    // opens 病例登记; F10 stands on 退出.
    QTest::keyClick(target(), Qt::Key_F10);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->activeAction(), nullptr);
    EXPECT_EQ(file->activeAction()->objectName(), QStringLiteral("mnu_File_Quit"));
    QTest::keyClick(file, Qt::Key_Escape);
    QStringList opened;
    dialogs.expectModal(&opened);
    QTest::keyClick(target(), Qt::Key_W, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Frm_Patient")});
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

}  // namespace
}  // namespace carewick
