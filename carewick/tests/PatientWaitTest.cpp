// Another program writes the main database while the patient file saves or
// deletes: the command waits its turn; held past the busy timeout, it says
// so once, stores nothing, keeps what the clerk typed, and the same keys
// save once the lock has gone (WaitingWrites.h).
#include "CaseFixture.h"

#include "Connection.h"
#include "PatientSession.h"
#include "ProcessEvents.h"
#include "TDMain.h"
#include "TFrm_Patient.h"
#include "WaitingWrites.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace carewick::test {
namespace {

using clinictest::WaitScene;

/// The patient file over 甲 (000001, shown) and 乙 (000002).
class PatientScene : public CaseTest {
public:
    TFrm_Patient* window = nullptr;

    PatientScene()
    {
        addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
        addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
        window = open<TFrm_Patient>();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~PatientScene() override
    {
        if (window->session().hasUnsavedChanges())
            dialogs.answerMessage(platform::DialogButton::No);
    }
    void TestBody() override {}

    void typeName(const QString& name) { typeInto(part<QLineEdit>(window, "ed_sName"), name); }
    void startNew() { click(window, "cmp_Add"); }

    QStringList stored()
    {
        const QStringList keys = column(QStringLiteral("Patient"), QStringLiteral("sID"));
        const QStringList names = column(QStringLiteral("Patient"), QStringLiteral("sName"));
        QStringList rows;
        for (int i = 0; i < keys.size(); ++i)
            rows << keys[i] + u':' + names.value(i);
        return rows;
    }
    QStringList held()
    {
        return {part<QLineEdit>(window, "ed_sID")->text(), part<QLineEdit>(window, "ed_sName")->text(),
                QString::number(int(window->session().state()))};
    }
    /// Alt + the letter on the widget that has the focus.
    static void altKey(char letter)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, letter, Qt::AltModifier);
        clinictest::processEvents();
    }
    void save(bool)
    {
        dialogs.expectMessage();  // 保存成功！, or the one message of the failure
        altKey('s');
    }
    void remove(bool fails)
    {
        dialogs.answerMessage(platform::DialogButton::Yes);  // 此删除不可恢复，确实要删除吗？
        if (fails)
            dialogs.expectMessage();
        altKey('d');
    }
    static WaitScene scene(const std::shared_ptr<PatientScene>& s, void (PatientScene::*command)(bool))
    {
        platform::Connection* db = s->dataModule->Conn_Main;
        return {db->target().filePath, db, [w = s.get(), command](bool fails) { (w->*command)(fails); },
                [w = s.get()] { return w->stored(); }, [w = s.get()] { return w->held(); }, &s->dialogs, s};
    }
};

TEST(PatientWait, PatientFileSavesAndDeletesWaitForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"保存新病人",
         [] {
             auto s = std::make_shared<PatientScene>();
             s->startNew();
             s->typeName(QStringLiteral("丙"));
             return PatientScene::scene(s, &PatientScene::save);
         },
         {QStringLiteral("000001:甲"), QStringLiteral("000002:乙"), QStringLiteral("000003:丙")}},
        {"保存改过的病人",
         [] {
             auto s = std::make_shared<PatientScene>();
             s->typeName(QStringLiteral("甲改"));
             return PatientScene::scene(s, &PatientScene::save);
         },
         {QStringLiteral("000001:甲改"), QStringLiteral("000002:乙")}},
        {"删除改过的病人",
         [] {
             auto s = std::make_shared<PatientScene>();
             s->typeName(QStringLiteral("甲改"));
             return PatientScene::scene(s, &PatientScene::remove);
         },
         {QStringLiteral("000002:乙")}},
        {"删除病人",
         [] {
             auto s = std::make_shared<PatientScene>();
             return PatientScene::scene(s, &PatientScene::remove);
         },
         {QStringLiteral("000002:乙")}},
    });
}

}  // namespace
}  // namespace carewick::test
