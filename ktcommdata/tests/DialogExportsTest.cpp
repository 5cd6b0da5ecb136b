// The About box, the application-server set-up dialog and closing the MDI
// children, each through its wrapper and the real library.
#include "KtCommDataFixture.h"
#include "TypedKeys.h"

#include "KtCommDataFunction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace framework;

namespace {

// Each test gets scripted answers for its modal dialogs and a program folder with the library
// placed in it before the test body runs.
struct DialogExportsTest : ::testing::Test {
    ScriptedDialogs dialogs;
    ProgramFolder folder;
    void SetUp() override { folder.place(KTCOMMDATA_LIBRARY); }
};

// A missing label gives an empty text, so a wrong name fails the comparison instead of
// dereferencing null.
QString labelText(QDialog& d, const char* name)
{
    QLabel* label = child<QLabel>(d, name);
    return label ? label->text() : QString();
}

/// A child window that counts the close questions it gets and may refuse.
class CountingChild : public QWidget {
public:
    CountingChild(bool refuse, int& asked) : m_refuse(refuse), m_asked(asked) {}

protected:
    // Counts every close request, and ignores the event when set to refuse, which keeps the window
    // open.
    void closeEvent(QCloseEvent* event) override
    {
        ++m_asked;
        if (m_refuse)
            event->ignore();
    }

private:
    bool m_refuse;
    int& m_asked;
};

}  // namespace

// Only the first OEM text is set, and the box must create no label for the second.
TEST_F(DialogExportsTest, AboutBoxShowsTheTexts)
{
    _OemInfo oem;
    oem.sOemText[0] = QStringLiteral("统计组 鸣谢");
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("关于 医院统计"));
        EXPECT_EQ(labelText(d, "lbl_ProductTitle"), QStringLiteral("医院统计"));
        EXPECT_EQ(labelText(d, "lbl_VersionText"), QStringLiteral("Kt_Tundra5Q 2.0"));
        EXPECT_EQ(labelText(d, "lbl_OemText1"), QStringLiteral("统计组 鸣谢"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbl_OemText2")), nullptr);
        child<QPushButton>(d, "cmd_OK")->click();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(AboutKtSystems(QStringLiteral("关于 医院统计"), QStringLiteral("医院统计"), QString(),
                               VersionTextSpaced(MainEnvironmentV2()), &oem));
    // No answers left means the scripted box was shown and answered.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(DialogExportsTest, SetupLinksetEditsTheRecordInPlaceOnlyWhenConfirmed)
{
    _DataConnectionConfig config;
    InitDataConnectionConfig(config, LinksetSetupEnvironment());
    // A server name set before the dialog opens; neither call edits it, so it must come back as it
    // was.
    config.MIDAS.sMidasServerName = QStringLiteral("KtServer.Remote");
    _SetupCall call;
    InitSetupCall(call, LinksetSetupEnvironment());
    call.pConfig1 = call.pConfig2 = &config;

    // Both calls run the same edits. The first checks pin the values the record starts with.
    const auto edit = [](QDialog& d) {
        EXPECT_EQ(child<QComboBox>(d, "cbx_nMidasConnectionType")->currentData().toInt(), 1);
        EXPECT_EQ(child<QLineEdit>(d, "ed_nMidasServerSocketPort")->text(), QStringLiteral("211"));
        EXPECT_EQ(child<QLineEdit>(d, "txt_sMidasServerHostURL")->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(child<QLineEdit>(d, "txt_sMidasServerName")->text(), QStringLiteral("KtServer.Remote"));
        QComboBox* type = child<QComboBox>(d, "cbx_nMidasConnectionType");
        type->setCurrentIndex(type->findData(2));
        child<QLineEdit>(d, "ed_nMidasServerSocketPort")->setText(QStringLiteral("8080"));
        child<QLineEdit>(d, "txt_sMidasServerHostURL")->setText(QStringLiteral("http://app.clinic/httpsrvr.dll"));
        child<QLineEdit>(d, "txt_sMidasServerWebUserName")->setText(QStringLiteral("proxyuser"));
        child<QLineEdit>(d, "txt_sMidasServerWebPassWord")->setText(QStringLiteral("s3cret'"));
        child<QLineEdit>(d, "txt_sMidasServerInterceptGUID")->setText(QStringLiteral("{0000-1}"));
    };

    dialogs.answerModal([&edit](QDialog& d) {
        edit(d);
        child<QPushButton>(d, "cmd_Cancel")->click();
        return int(QDialog::Rejected);
    });
    // Cancel leaves every field as it was before the edits: type 1, port 211, the old host and an
    // empty web user.
    EXPECT_FALSE(SetupLinkset(&call));
    EXPECT_EQ(config.MIDAS.nMidasConnectionType, 1);
    EXPECT_EQ(config.MIDAS.nMidasServerSocketPort, 211);
    EXPECT_EQ(config.MIDAS.sMidasServerHostURL, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(config.MIDAS.sMidasServerWebUserName.isEmpty());

    dialogs.answerModal([&edit](QDialog& d) {
        edit(d);
        child<QPushButton>(d, "cmd_OK")->click();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(SetupLinkset(&call));
    // The library is no longer loaded, yet the texts below are still read from the record, which
    // relies on the written values owning their memory.
    EXPECT_FALSE(folder.libraryLoaded());
    const _MIDASConnectConfig& m = config.MIDAS;
    EXPECT_EQ(m.nMidasConnectionType, 2);
    EXPECT_EQ(m.nMidasServerSocketPort, 8080);
    EXPECT_EQ(m.sMidasServerHostURL, QStringLiteral("http://app.clinic/httpsrvr.dll"));
    EXPECT_EQ(m.sMidasServerName, QStringLiteral("KtServer.Remote"));
    EXPECT_EQ(m.sMidasServerWebUserName, QStringLiteral("proxyuser"));
    EXPECT_EQ(m.sMidasServerWebPassWord, QStringLiteral("s3cret'"));
    EXPECT_EQ(m.sMidasServerInterceptGUID, QStringLiteral("{0000-1}"));
    EXPECT_TRUE(m.sMidasServerWebProxy.isEmpty());
    // Env is not one of the dialog's settings and must come through untouched.
    EXPECT_EQ(m.Env, LinksetSetupEnvironment());
}

// The port typed as a clerk types it: a port the number reader refuses keeps
// the dialog open with the reason under the box and the focus in it (never
// "70000" read as 7000); a full-width port is the number it shows.
TEST_F(DialogExportsTest, SetupLinksetReadsThePortAsTyped)
{
    _DataConnectionConfig config;
    InitDataConnectionConfig(config, LinksetSetupEnvironment());
    _SetupCall call;
    InitSetupCall(call, LinksetSetupEnvironment());
    call.pConfig1 = call.pConfig2 = &config;
    dialogs.answerModal([](QDialog& d) {
        d.show();
        auto* port = child<QLineEdit>(d, "ed_nMidasServerSocketPort");
        // Each text is refused for its own reason: out of range, negative, an exponent, words, a
        // letter O in place of a zero, and a full-width decimal.
        for (const char* bad : {"70000", "-5", "1e2", "inf", "nan", "1O5", "３０．５"}) {
            port->setFocus();
            // Ctrl+A selects the previous text so the typed keys replace it.
            QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
            clinictest::typeKeys(port, QString::fromUtf8(bad));
            QTest::mouseClick(child<QPushButton>(d, "cmd_OK"), Qt::LeftButton);
            EXPECT_NE(d.result(), int(QDialog::Accepted)) << bad;
            EXPECT_TRUE(child<QLabel>(d, "lbl_PortRefusal")->text().startsWith(QStringLiteral("端口“"))) << bad;
            // Focus comes back to the port after each refusal, so the next keys land there.
            EXPECT_EQ(d.focusWidget(), port) << bad;
        }
        QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
        clinictest::typeKeys(port, QStringLiteral("７０００"));
        EXPECT_EQ(port->text(), QStringLiteral("7000"));
        QTest::mouseClick(child<QPushButton>(d, "cmd_OK"), Qt::LeftButton);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        return d.result();
    });
    EXPECT_TRUE(SetupLinkset(&call));
    EXPECT_EQ(config.MIDAS.nMidasServerSocketPort, 7000);
}

// A call without a configuration record reports through the scripted message dialog and returns
// false.
TEST_F(DialogExportsTest, SetupLinksetWithoutARecordReportsTheError)
{
    _SetupCall call;
    dialogs.expectMessage();
    EXPECT_FALSE(SetupLinkset(&call));
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("调用MIDAS配置错误！\r没有要设置的应用服务器连接配置。"));
    EXPECT_EQ(dialogs.lastCaption(), QStringLiteral("ConfigMIDAS Error"));
}

TEST_F(DialogExportsTest, CloseSubFormsClosesTheChildrenThatAgree)
{
    // No main window yet: nothing to close.
    EXPECT_EQ(CloseSubForms(0, 0), 0);

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    area->setObjectName(QStringLiteral("MdiArea"));
    main.setCentralWidget(area);
    // One counter per child; the middle child (i == 1) refuses to close.
    int asked[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        area->addSubWindow(new CountingChild(i == 1, asked[i]))->show();
    main.show();

    // Two of the three children agree, and the return value counts only those that closed.
    EXPECT_EQ(CloseSubForms(0, 0), 2);
    // Runs the pending deferred deletions so the closed subwindows leave the area before the list
    // is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each child is asked exactly once, the refusing one included.
    EXPECT_EQ(asked[0], 1);
    EXPECT_EQ(asked[1], 1);
    EXPECT_EQ(asked[2], 1);
    // Only the refusing child's subwindow remains.
    ASSERT_EQ(area->subWindowList().size(), 1);
    // As with the other exports, the library is not left loaded after the call.
    EXPECT_FALSE(folder.libraryLoaded());
}
