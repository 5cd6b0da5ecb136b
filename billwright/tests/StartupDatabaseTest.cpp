// What the program says at start about its local database SysData.MDB: when
// it is missing (or is a folder), one message saying so and where it was
// looked for; when its pages are damaged, one warning naming the file and
// how to restore it, and nothing is written to it afterwards. Either way the
// windows opened afterwards add no box of their own.
#include "MainTestSupport.h"

#include "CurrentFolder.h"
#include "DamagedDatabase.h"
#include "DbError.h"
#include "TDMain.h"
#include "TFrm_MDI.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

using billwright::TFrm_MDI;
using clinictest::CurrentFolder;

namespace {

/// The program's main window and data module over an installation folder,
/// shown and activated as at start.
struct StartedProgram {
    maintest::FakeLauncher launcher;
    std::unique_ptr<TFrm_MDI> window;
    std::unique_ptr<framework::TDMain> dataModule;

    explicit StartedProgram(const QString& programFolder)
    {
        window = std::make_unique<TFrm_MDI>(nullptr, programFolder, &launcher);
        framework::Frm_MDI = window.get();
        dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
        framework::DMain = dataModule.get();
        window->show();
        window->FormActivate();
        maintest::processEvents();
    }
    ~StartedProgram()
    {
        window->CloseSubForms(false);
        maintest::processEvents();
        window.reset();
        maintest::processEvents();
        dataModule.reset();
    }

    /// Opens the bill window and the statistics, and refreshes the statistics:
    /// what a clerk does next after the start-up notice.
    void openTheWorkingWindows()
    {
        for (const char* command : {"Mnu_MainData_SaleBill", "Mnu_MainQuery_Sale"}) {
            window->menuAction(QString::fromLatin1(command))->trigger();
            maintest::processEvents();
        }
        if (auto* refresh = window->findChild<QAbstractButton*>(QStringLiteral("cmd_Refresh")))
            refresh->click();
        maintest::processEvents();
    }
};

}  // namespace

TEST(StartupDatabase, AMissingLocalDatabaseIsSaidOnceWithWhereItWasLookedFor)
{
    for (const bool folderOfThatName : {false, true}) {
        SCOPED_TRACE(folderOfThatName ? "a folder named SysData.MDB" : "no SysData.MDB");
        clinictest::Installation inst(false);
        if (folderOfThatName)
            QDir().mkpath(inst.base + QStringLiteral("SysData.MDB"));
        const QString program = inst.folder(QStringLiteral("bin"));
        CurrentFolder cwd(program);
        maintest::ScriptedDialogs dialogs;
        dialogs.expectMessage();
        StartedProgram started(program);

        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
        const QString text = dialogs.messages().first();
        EXPECT_TRUE(text.contains(QStringLiteral("找不到本地数据库“SysData.MDB”"))) << text.toStdString();
        EXPECT_TRUE(text.contains(program)) << text.toStdString();
        EXPECT_TRUE(text.contains(inst.base)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Provider"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("是文件夹")), folderOfThatName) << text.toStdString();
        EXPECT_FALSE(started.dataModule->Conn_Main->isOpen());

        // The windows say nothing more: the clerk was told once.
        started.openTheWorkingWindows();
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
        for (const QString& shown : dialogs.messages())
            EXPECT_FALSE(shown.contains(QStringLiteral("Provider"))) << shown.toStdString();
    }
}

TEST(StartupDatabase, ADamagedDatabaseIsNamedWithItsBackupAndNeverWritten)
{
    maintest::Installation inst;
    inst.db.execScript(QStringLiteral("create table Filler (nID integer primary key, sText text);"));
    for (int i = 0; i < 40; ++i)
        inst.db.exec(QStringLiteral("insert into Filler (sText) values (:t)"),
                     {{QStringLiteral("t"), QString(400, QLatin1Char('x'))}});
    const qint64 bills = inst.db.scalar(QStringLiteral("select count(*) from CBill")).toLongLong();
    inst.db.close();
    clinictest::DamagePages(inst.localDatabase());

    CurrentFolder cwd(inst.base);
    maintest::ScriptedDialogs dialogs;
    dialogs.expectMessage();
    StartedProgram started(inst.base);

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    const QString text = dialogs.messages().first();
    EXPECT_TRUE(text.contains(inst.localDatabase())) << text.toStdString();
    // Its backup folder holds only the creation template: never the one to restore.
    EXPECT_FALSE(text.contains(inst.base + QStringLiteral("SysData/Backup/"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("已损坏"))) << text.toStdString();
    started.openTheWorkingWindows();
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();

    platform::Connection& main = *started.dataModule->Conn_Main;
    ASSERT_TRUE(main.isOpen());
    EXPECT_EQ(main.scalar(QStringLiteral("select count(*) from CBill")).toLongLong(), bills);  // still readable
    EXPECT_THROW(main.exec(QStringLiteral("insert into CBill (sID) values ('XS_00001_0000000001')")), platform::DbError);
    EXPECT_EQ(main.scalar(QStringLiteral("select count(*) from CBill")).toLongLong(), bills);
}

TEST(StartupDatabase, AnEmptyDatabaseFileIsNamedAsEmpty)
{
    maintest::Installation inst;
    inst.db.close();
    QFile(inst.localDatabase()).resize(0);
    CurrentFolder cwd(inst.base);
    maintest::ScriptedDialogs dialogs;
    dialogs.expectMessage();
    StartedProgram started(inst.base);
    started.openTheWorkingWindows();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("是空的"))) << dialogs.messages().first().toStdString();
    EXPECT_EQ(QFileInfo(inst.localDatabase()).size(), 0);
}

TEST(StartupDatabase, ASoundDatabaseOpensWithoutAWord)
{
    maintest::Installation inst;
    CurrentFolder cwd(inst.base);
    maintest::ScriptedDialogs dialogs;
    StartedProgram started(inst.base);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(started.dataModule->Conn_Main->isOpen());
    started.dataModule->Conn_Main->exec(QStringLiteral("insert into CBill (sID) values ('XS_00001_0000000001')"));
}
