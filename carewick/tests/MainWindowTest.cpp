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
#include <QToolButton>

#include <gtest/gtest.h>

namespace carewick {
namespace {

TEST(CarewickMainWindow, CommandsOpenTheirWindowsModally)
{
    clinictest::Installation installation(true, true);
    clinictest::ScriptedDialogs dialogs;
    auto mdi = std::make_unique<TFrm_MDI>(nullptr, installation.base);
    framework::SetProgramMainWindow(*mdi);
    auto dataModule = framework::CreateServerDataModule(TFrm_MDI::applicationTitle());
    mdi->show();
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
    framework::DMain = nullptr;
    framework::Frm_MDI = nullptr;
    mdi.reset();
    dataModule.reset();
}

}  // namespace
}  // namespace carewick
