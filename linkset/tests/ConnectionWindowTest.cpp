// The connection window driven as a user drives it: loading and saving the
// KtConfig rows, the checks before saving, testing and refreshing on the
// embedded engine, the application-server dialog, the ping button, and what
// the statistics programs' start-up reads from the rows afterwards.
#include "LinksetFixture.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "Dataset.h"
#include "TDMain.h"
#include "TFrm_Ping.h"
#include "TestMainWindow.h"
#include "LocalDatabase.h"
#include "iPublic.h"

#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using linksettest::LinksetWindow;
using platform::DialogButton;

namespace {

// The exact texts shown after a successful save and after a passed connection test; the checks
// compare the last message against them.
const QString kSaved = QStringLiteral("保存完毕，点击确定退出");
const QString kPassed = QStringLiteral("测试通过！已经连接到数据库！");

// The eighteen rows the window stores.
const char* const kRows[] = {
    "sServerName", "nServerPort", "sDBUser", "sDBPass", "sDBDataBase", "lServerEncrypt", "sNetConnectionString",
    "sRemoteServerName", "nRemoteServerPort", "sRemoteDBUser", "sRemoteDBPass", "sRemoteDBDataBase",
    "lRemoteServerEncrypt", "sRemoteConnectionString", "sNetTransMode", "nProgramRole", "sNetSpeed", "nThreadEnable",
};

// Fixture for the connection window, with two helpers that act as a user does.
struct ConnectionWindow : LinksetWindow {
    /// Presses 确定 and confirms; the window saves and says so.
    void confirmAndSave()
    {
        // The answers are queued in the order the dialogs will ask: Yes to the confirmation
        // question, then Ok to the message that saving is done.
        answer(DialogButton::Yes);
        answer(DialogButton::Ok);
        click("cmd_Yes");
        EXPECT_EQ(dialogs.messages().last(), kSaved);
    }
    // Changes the selection with the arrow keys, so the drop-down sends the same signals it sends
    // for a user. If the text is missing, ASSERT_GE ends only this helper, not the calling test.
    void selectItem(const char* dropDown, const QString& description)
    {
        QComboBox* box = named<QComboBox>(dropDown);
        box->setFocus();
        const int index = box->findText(description);
        ASSERT_GE(index, 0) << description.toStdString();
        // A user picks with the keys of the closed drop-down.
        while (box->currentIndex() != index)
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
};

}  // namespace

// With every row deleted, loading writes 14 rows: the eighteen in kRows except the four network
// rows, which stay absent until a save.
TEST_F(ConnectionWindow, LoadingAnEmptyTableCreatesTheProfileRowsOnlyAndShowsTheDefaults)
{
    inst.db.exec(QStringLiteral("Delete From KtConfig"));
    start();

    EXPECT_EQ(rowCount(), 14);
    for (const char* network : {"sNetTransMode", "nProgramRole", "sNetSpeed", "nThreadEnable"})
        EXPECT_FALSE(row(QString::fromLatin1(network)).isValid()) << network;
    // The default string written at load has Persist Security Info and no Password. This is a
    // different shape from the one BuildProfileString produces on saving.
    EXPECT_EQ(row(QStringLiteral("sNetConnectionString")).toString(),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Data Source=tcp:127.0.0.1,1433"));
    EXPECT_EQ(named<QLineEdit>("txt_Server")->text(), QStringLiteral("."));
    EXPECT_EQ(named<QLineEdit>("txt_RemotePort")->text(), QStringLiteral("0"));
    EXPECT_EQ(named<QLineEdit>("txt_User")->text(), QStringLiteral("sa"));
    EXPECT_FALSE(named<QCheckBox>("chk_Trust")->isChecked());
    EXPECT_EQ(named<QComboBox>("cbx_NetTransMode")->currentData(), QVariant(QStringLiteral("SYNC")));
    EXPECT_EQ(named<QComboBox>("cbx_nProgramRole")->currentText(), QStringLiteral("数据中心本地网工作站"));
    EXPECT_EQ(named<QComboBox>("cbx_nThreadEnable")->currentText(), QStringLiteral("自动"));
    // The first start also creates SysConfig.ini in the installation folder.
    EXPECT_TRUE(QFile::exists(inst.base + QStringLiteral("SysConfig.ini")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Saving without touching anything stores "." with database Hospital, and sets nSysFlag to 1 on
// each of the eighteen rows.
TEST_F(ConnectionWindow, AnUntouchedInstallationSavesTheEmbeddedDatabaseItAlreadyUses)
{
    start();
    confirmAndSave();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(row(QStringLiteral("sNetConnectionString")).toString(),
              QStringLiteral("Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital;User ID=sa;Password=;"));
    for (const char* name : kRows)
        EXPECT_EQ(row(QString::fromLatin1(name), "nSysFlag").toInt(), 1) << name;

    // The statistics programs' start-up opens what was written. It takes
    // the data module global for a while; the tool's own comes back after.
    framework::TDMain* const toolModule = framework::DMain;
    clinictest::TestMainWindow mdi(framework::BaseVersion::V2, inst.base);
    framework::Frm_MDI = &mdi;
    framework::TDMain dm(framework::TDM_Base::Layout::Server);
    framework::DMain = &dm;
    // Both globals are restored before ASSERT_TRUE, so a failed read cannot leave them pointing at
    // the stack objects that die when the test returns.
    const bool read = framework::ReadConfigs(true, false, true);
    framework::DMain = toolModule;
    framework::Frm_MDI = nullptr;
    ASSERT_TRUE(read);
    dm.Conn_Main->open();
    // On the embedded engine, "." with database Hospital opens the file SysData/Hospital.db.
    EXPECT_TRUE(dm.Conn_Main->target().filePath.endsWith(QStringLiteral("SysData/Hospital.db")));
}

TEST_F(ConnectionWindow, SavedValuesComeBackOnTheNextStart)
{
    start();
    type("txt_Server", QStringLiteral("SRV1"));
    // The port box keeps the spaces as typed. The saved row holds 1500, and the next start shows
    // "1500".
    type("txt_Port", QStringLiteral(" 1500 "));
    EXPECT_EQ(named<QLineEdit>("txt_Port")->text(), QStringLiteral(" 1500 "));
    type("txt_User", QStringLiteral("clerk"));
    type("txt_Pass1", QStringLiteral("p;w\"d"));
    type("txt_Pass2", QStringLiteral("p;w\"d"));
    typeDatabase("cbx_DataBase", QStringLiteral("Hospital"));
    click("chk_Encrypt");
    showPage(1);
    click("chk_RemoteTrust");
    EXPECT_FALSE(named<QLineEdit>("txt_RemoteUser")->isEnabled());
    EXPECT_FALSE(named<QLineEdit>("txt_RemotePass2")->isEnabled());
    showPage(3);
    selectItem("cbx_NetTransMode", QStringLiteral("延时异步交换"));
    selectItem("cbx_nProgramRole", QStringLiteral("子公司远程客户"));
    selectItem("cbx_sNetSpeed", QStringLiteral("慢速网络"));
    selectItem("cbx_nThreadEnable", QStringLiteral("禁用"));
    confirmAndSave();

    const QString normal = row(QStringLiteral("sNetConnectionString")).toString();
    // The password contains ";" and a double quote, so it is wrapped in quotes and its inner quote
    // is doubled. Parsing the string back restores the typed text.
    EXPECT_EQ(normal, QStringLiteral("Provider=SQLOLEDB.1;Data Source=tcp:SRV1,1500;Initial Catalog=Hospital;User ID=clerk;"
                                     "Password=\"p;w\"\"d\";;Encrypt=True"));
    EXPECT_EQ(platform::ConnectionString::parse(normal).value(QStringLiteral("Password")), QStringLiteral("p;w\"d"));
    EXPECT_EQ(row(QStringLiteral("nServerPort"), "NValue").toInt(), 1500);
    EXPECT_EQ(row(QStringLiteral("sDBPass")).toString(), QStringLiteral("p;w\"d"));
    EXPECT_EQ(row(QStringLiteral("lServerEncrypt"), "LValue").toInt(), 1);
    // On the remote page only trust was ticked, so its string uses integrated security with the
    // untouched defaults "." and Hospital.
    EXPECT_EQ(row(QStringLiteral("sRemoteConnectionString")).toString(),
              QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=.;Initial Catalog=Hospital"));
    // Each drop-down stores a code, not its caption: 延时异步交换 becomes ASYNC, 子公司远程客户 becomes 7, 慢速网络
    // becomes LOW, and 禁用 becomes 0.
    EXPECT_EQ(row(QStringLiteral("sNetTransMode")).toString(), QStringLiteral("ASYNC"));
    EXPECT_EQ(row(QStringLiteral("nProgramRole"), "NValue").toInt(), 7);
    EXPECT_EQ(row(QStringLiteral("sNetSpeed")).toString(), QStringLiteral("LOW"));
    EXPECT_EQ(row(QStringLiteral("nThreadEnable"), "NValue").toInt(), 0);

    // Starting again reads everything back from the rows just written.
    start();
    EXPECT_EQ(named<QLineEdit>("txt_Server")->text(), QStringLiteral("SRV1"));
    EXPECT_EQ(named<QLineEdit>("txt_Port")->text(), QStringLiteral("1500"));
    EXPECT_EQ(named<QLineEdit>("txt_Pass2")->text(), QStringLiteral("p;w\"d"));
    EXPECT_TRUE(named<QCheckBox>("chk_Encrypt")->isChecked());
    EXPECT_FALSE(named<QCheckBox>("chk_Trust")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("chk_RemoteTrust")->isChecked());
    EXPECT_FALSE(named<QLineEdit>("txt_RemotePass1")->isEnabled());
    EXPECT_EQ(named<QComboBox>("cbx_nProgramRole")->currentText(), QStringLiteral("子公司远程客户"));
    EXPECT_EQ(named<QComboBox>("cbx_sNetSpeed")->currentText(), QStringLiteral("慢速网络"));
}

TEST_F(ConnectionWindow, AFailingWriteSavesNoRowAndKeepsTheWindowOpen)
{
    start();
    // After a fresh start the network rows do not exist, so saving must insert nThreadEnable. The
    // trigger aborts only that insert.
    inst.db.exec(QStringLiteral("Create Trigger refuse Before Insert On KtConfig When New.sName = 'nThreadEnable' "
                                "Begin Select Raise(Abort, 'disk full'); End"));
    type("txt_Server", QStringLiteral("SRV2"));
    answer(DialogButton::Yes);
    answer(DialogButton::Ok);
    click("cmd_Yes");
    // Two messages are expected: the confirmation question, then the error.
    ASSERT_EQ(dialogs.messages().size(), 2);
    // The earlier rows written in the same save are not kept either. sServerName is still "." and
    // sNetTransMode is still absent, so a save is all or nothing.
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("确认出错！\r保存配置出错！")));
    // The database's own error text goes to the message details, not the main text.
    EXPECT_TRUE(dialogs.messageDetails().last().contains(QStringLiteral("disk full")));
    EXPECT_EQ(row(QStringLiteral("sServerName")).toString(), QStringLiteral("."));
    EXPECT_FALSE(row(QStringLiteral("sNetTransMode")).isValid());
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ConnectionWindow, ChecksBlockSavingBeforeTheQuestion)
{
    start();
    showPage(1);
    type("txt_RemotePass1", QStringLiteral("a"));
    type("txt_RemotePass2", QStringLiteral("b"));
    // Mismatched remote passwords stop the save before the confirmation question, so exactly one
    // message is shown.
    dialogs.expectMessage();
    click("cmd_Yes");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("远程连接：两个口令不一致！请确认输入！")});

    // The normal page is examined first; the refused port keeps the focus.
    showPage(0);
    // Each bad port is tried on its own. The log is cleared first so the count covers only this
    // click. The message must name the normal page, nServerPort must stay 0, and the focus must go
    // back to the port box. The list adds "inf" and a full-width decimal to the refused forms.
    for (const char* bad : {"70000", "abc", "-5", "1e2", "inf", "３０．５", "1O5"}) {
        type("txt_Port", QString::fromUtf8(bad));
        dialogs.clearLog();
        dialogs.expectMessage();
        click("cmd_Yes");
        ASSERT_EQ(dialogs.messages().size(), 1) << bad;
        EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("普通连接：端口号“"))) << bad;
        EXPECT_EQ(row(QStringLiteral("nServerPort"), "NValue").toInt(), 0) << bad;
        EXPECT_EQ(window().focusWidget(), window().findChild<QLineEdit*>(QStringLiteral("txt_Port"))) << bad;
    }
}

// A port typed through a Chinese input method is the port it shows.
TEST_F(ConnectionWindow, AFullWidthPortIsStoredAsItsNumber)
{
    start();
    showPage(0);
    type("txt_Port", QStringLiteral("１４３３"));
    // The full-width digits are already changed to ASCII in the box itself as they are typed.
    EXPECT_EQ(window().findChild<QLineEdit*>(QStringLiteral("txt_Port"))->text(), QStringLiteral("1433"));
    confirmAndSave();
    EXPECT_EQ(row(QStringLiteral("nServerPort"), "NValue").toInt(), 1433);
    EXPECT_TRUE(row(QStringLiteral("sNetConnectionString")).toString().contains(QStringLiteral(",1433")));
}

TEST_F(ConnectionWindow, TestingOnTheEmbeddedEngineOpensTheProfileOfThePage)
{
    start();
    // Both pages 2 and 3 test through Conn_Remote and never open Conn_Main.
    for (int page : {2, 3}) {
        showPage(page);
        answer(DialogButton::Yes);
        answer(DialogButton::Ok);
        click("cmd_Test");
        EXPECT_TRUE(framework::DMain->Conn_Remote->isOpen()) << page;
        EXPECT_FALSE(framework::DMain->Conn_Main->isOpen()) << page;
        EXPECT_EQ(dialogs.messages().last(), kPassed);
    }
    // Index 2 is the question of the second round, because the first round left a question and a
    // pass message. It shows that page 3 tests the [公用设置] profile.
    const QString question = dialogs.messages().at(2);
    EXPECT_EQ(question, QStringLiteral("将测试[公用设置]的连接，可能等待时间较长，是否继续？"));
}

TEST_F(ConnectionWindow, RefreshListsTheEmbeddedDatabasesAndKeepsTheTypedName)
{
    // Creates an empty Archive.db beside Hospital.db, so that Refresh lists two databases.
    QFile(inst.base + QStringLiteral("SysData/Archive.db")).open(QIODevice::WriteOnly);
    start();
    typeDatabase("cbx_DataBase", QStringLiteral("Hosp"));
    answer(DialogButton::Yes);
    click("cmd_RefreshDB");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("尚不知能否连接服务器，确实要刷新吗？")});
    QComboBox* box = named<QComboBox>("cbx_DataBase");
    // The list holds the file names without their extension, here Archive and then Hospital. The
    // text typed before the refresh, "Hosp", stays in the box.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Archive"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("Hospital"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Hosp"));

    typeDatabase("cbx_DataBase", QStringLiteral("Hospital"));
    answer(DialogButton::Yes);
    answer(DialogButton::Ok);
    click("cmd_Test");
    EXPECT_EQ(dialogs.messages().last(), kPassed);

    // A database that does not exist fails the test, and the failure message names it.
    typeDatabase("cbx_DataBase", QStringLiteral("Nowhere"));
    answer(DialogButton::Yes);
    answer(DialogButton::Ok);
    click("cmd_Test");
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("测试失败！连接出错！")));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Nowhere"))) << dialogs.messages().last().toStdString();
}

TEST_F(ConnectionWindow, ApplicationServerSettingsStartFromTheDefaultsAndAreStoredOnlyWhenConfirmed)
{
    start();
    showPage(2);
    const int before = rowCount();
    // Cancelling the application-server dialog writes no row.
    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    click("cmd_SetMIDAS");
    EXPECT_EQ(rowCount(), before);

    int type = 0;
    int port = 0;
    const QStringList values{QStringLiteral("{6BEF87C8-4E2E-4AB8-9F3B-1C9D3D2B7A10}"),
                             QStringLiteral("http://192.168.100.200/midas/httpsrvr.dll")};
    // The lambda reads the values the dialog shows before it is accepted. Accepting then stores
    // ten rows holding those same defaults: connection type 1 and socket port 211.
    dialogs.answerModal([&](QDialog& d) {
        // Every text editor shows a whole GUID or server URL.
        for (QLineEdit* edit : d.findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^txt_")))) {
            for (const QString& value : values) {
                // Each editor named txt_ must be wider than the sample GUID and the sample URL, so
                // that neither is cut off.
                EXPECT_GT(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(value))
                    << edit->objectName().toStdString() << " cuts " << value.toStdString();
            }
        }

        type = d.findChild<QComboBox*>(QStringLiteral("cbx_nMidasConnectionType"))->currentData().toInt();
        port = d.findChild<QLineEdit*>(QStringLiteral("ed_nMidasServerSocketPort"))->text().toInt();
        return int(QDialog::Accepted);
    });
    click("cmd_SetMIDAS");
    EXPECT_EQ(port, 211);
    EXPECT_EQ(rowCount(), before + 10);
    EXPECT_EQ(row(QStringLiteral("nMidasConnectionType"), "NValue").toInt(), 1);
    EXPECT_EQ(row(QStringLiteral("nMidasServerSocketPort"), "NValue").toInt(), 211);
    EXPECT_EQ(type, 1);
}

TEST_F(ConnectionWindow, PingStartsOnTheServerOfThePage)
{
    start();
    type("txt_Server", QStringLiteral("SRV9"));
    QStringList targets;
    // Records the server each ping dialog is opened with, then closes the dialog.
    auto readTarget = [&](QDialog& d) {
        targets << static_cast<linkset::TFrm_Ping&>(d).txt_Svr()->text();
        return int(QDialog::Rejected);
    };
    dialogs.answerModal(readTarget);
    click("btn_Ping");
    showPage(1);
    dialogs.answerModal(readTarget);
    click("btn_Ping");
    // Page 0 offers the typed server. The remote page's untouched server, which saves as ".", is
    // offered as 127.0.0.1.
    EXPECT_EQ(targets, (QStringList{QStringLiteral("SRV9"), QStringLiteral("127.0.0.1")}));
}

struct WindowWithoutDatabase : LinksetWindow {
    // Built with false, the load fails, as the test below shows.
    WindowWithoutDatabase() : LinksetWindow(false) {}
};

TEST_F(WindowWithoutDatabase, AFailedLoadHidesThePasswordAndRefusesToSave)
{
    dialogs.expectMessage();
    start();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString message = dialogs.messages().first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("初始化数据出错！")));
    // The load error must not reveal the local database password.
    EXPECT_FALSE(message.contains(framework::LocalDatabasePassword())) << message.toStdString();
    EXPECT_FALSE(window().isLoaded());

    dialogs.expectMessage();
    // After a failed load, saving is refused with a message, and the window stays open.
    click("cmd_Yes");
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("不能保存")));
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ConnectionWindow, FilesAreFoundBesideTheProgramOrOneFolderUp)
{
    // SysData.MDB only in the parent folder: found and opened; the ini,
    // found nowhere, is created beside the program.
    const QString bin = inst.folder(QStringLiteral("bin"));
    // Starts from a bin subfolder. SysData.MDB exists only in the parent folder, and the ini file
    // exists nowhere yet.
    start(bin);
    EXPECT_TRUE(window().isLoaded());
    EXPECT_EQ(window().sIniFileName, bin + QStringLiteral("SysConfig.ini"));
    EXPECT_TRUE(QFile::exists(bin + QStringLiteral("SysConfig.ini")));
    EXPECT_EQ(linkset::SysMDBFile, inst.base + QStringLiteral("SysData.MDB"));

    // A name with a folder part ("\" standing for "/") is looked for below both folders.
    inst.folder(QStringLiteral("data"));
    QFile(inst.base + QStringLiteral("data/Extra.INI")).open(QIODevice::WriteOnly);
    // A relative name with a backslash is searched below both folders, and letter case is ignored.
    // The file's real name on disk is returned.
    EXPECT_EQ(window().FindSystemFile(QStringLiteral("data\\extra.ini")), inst.base + QStringLiteral("data/Extra.INI"));
    // A name found in neither folder is given as a path beside the program.
    EXPECT_EQ(window().FindSystemFile(QStringLiteral("none.ini")), bin + QStringLiteral("none.ini"));
    // A full path is used as it is, wherever the program lies.
    EXPECT_EQ(window().FindSystemFile(inst.base + QStringLiteral("data/extra.ini")), inst.base + QStringLiteral("data/Extra.INI"));
    // A full path that does not exist is returned unchanged.
    EXPECT_EQ(window().FindSystemFile(inst.base + QStringLiteral("gone.mdb")), inst.base + QStringLiteral("gone.mdb"));

    // Activating the window again runs no hook: nothing is read again over
    // what was typed since.
    type("txt_Server", QStringLiteral("SRV7"));
    // A WindowActivate event must not load the rows again, which would overwrite the typed SRV7.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window(), &activate);
    EXPECT_EQ(named<QLineEdit>("txt_Server")->text(), QStringLiteral("SRV7"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ConnectionWindow, FieldCaptionsFollowTheSystemRecord)
{
    start();
    inst.db.exec(QStringLiteral("Create Table Accounts (nID Integer, sProperty1 Text, sProperty3 Text, "
                                "sAdminPass Text, sName Text, nBed Integer)"));
    platform::Dataset accounts(&inst.db);
    accounts.setSql(QStringLiteral("Select * From Accounts"));
    accounts.open();
    window().SysConfig.sProperty1Caption = QStringLiteral("串号甲");
    // Returns 1 when given a dataset and 0 for null.
    EXPECT_EQ(window().SetFieldCaptions(&accounts), 1);
    EXPECT_EQ(window().SetFieldCaptions(nullptr), 0);
    const auto field = [&](const char* name) { return accounts.field(accounts.fieldIndex(QString::fromLatin1(name))); };
    // sProperty1 takes its caption from SysConfig. sProperty3 has none, so it gets a default label
    // and is hidden. sAdminPass is hidden. nBed is not a known field and keeps its own name as its
    // label.
    EXPECT_EQ(field("sProperty1").displayLabel, QStringLiteral("串号甲"));
    EXPECT_EQ(field("sProperty3").displayLabel, QStringLiteral("属性3"));
    EXPECT_FALSE(field("sProperty3").visible);
    EXPECT_EQ(field("nID").displayLabel, QStringLiteral("序号"));
    EXPECT_EQ(field("nID").displayWidth, 8);
    EXPECT_FALSE(field("sAdminPass").visible);
    EXPECT_EQ(field("sName").displayLabel, QStringLiteral("名称"));
    EXPECT_EQ(field("nBed").displayLabel, QStringLiteral("nBed"));
}

TEST_F(ConnectionWindow, TheRemotePageWearsTheEditorStyleOfTheDataModule)
{
    start();
    // The remote page's editors take the data module's StyleController background. The normal
    // page's txt_Server does not.
    const QColor styled = framework::DMain->StyleController.background;
    ASSERT_TRUE(styled.isValid());
    for (const char* name : {"txt_RemoteServer", "txt_RemotePort", "txt_RemoteUser", "txt_RemotePass1"})
        EXPECT_EQ(named<QLineEdit>(name)->palette().color(QPalette::Base), styled) << name;
    EXPECT_EQ(named<QComboBox>("cbx_RemoteDataBase")->palette().color(QPalette::Base), styled);
    EXPECT_NE(named<QLineEdit>("txt_Server")->palette().color(QPalette::Base), styled);
}
