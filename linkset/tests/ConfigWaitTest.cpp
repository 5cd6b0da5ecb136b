// Another program writes SysData.MDB while the connection window stores the
// configuration: the save waits its turn; held past the busy timeout, it
// says so once, stores none of the rows, keeps what the clerk typed, and
// the same keys store them once the lock has gone (WaitingWrites.h).
#include "LinksetFixture.h"

#include "TDMain.h"
#include "TFrm_MDI.h"
#include "WaitingWrites.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

using clinictest::WaitScene;

/// The tool started over a fresh installation, a server and a user typed.
struct ConfigScene : linksettest::LinksetWindow {
    void TestBody() override {}

    ConfigScene()
    {
        start();
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        type("txt_Server", QStringLiteral("SRV1"));
        type("txt_User", QStringLiteral("clerk"));
        named<QLineEdit>("txt_User")->setFocus();
    }
    QStringList stored()
    {
        return {row(QStringLiteral("sServerName")).toString(), row(QStringLiteral("sDBUser")).toString()};
    }
    QStringList held()
    {
        return {named<QLineEdit>("txt_Server")->text(), named<QLineEdit>("txt_User")->text()};
    }
    /// Alt+Y (确 定) on the editor that has the focus, and Yes to 确认要保存此配置吗？
    void save(bool)
    {
        answer(platform::DialogButton::Yes);
        dialogs.expectMessage();  // 保存完毕，点击确定退出, or the one message of the failure
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, 'y', Qt::AltModifier);
        clinictest::processEvents();
    }
};

}  // namespace

TEST(ConfigWait, TheConfigurationSaveWaitsForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"保存配置",
         [] {
             auto s = std::make_shared<ConfigScene>();
             return WaitScene{s->inst.localDatabase(), s->program->dataModule->Conn_Local,
                              [c = s.get()](bool fails) { c->save(fails); }, [c = s.get()] { return c->stored(); },
                              [c = s.get()] { return c->held(); }, &s->dialogs, s};
         },
         {QStringLiteral("SRV1"), QStringLiteral("clerk")}},
    });
}
