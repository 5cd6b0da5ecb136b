// Paths that used to lose a record, store a wrong one or end the program,
// driven on the real windows by clicks and keys.
#include "CaseFixture.h"

#include "CaseBatch.h"
#include "CaseInput.h"
#include "CarewickStartup.h"
#include "TFrm_CheckLevel.h"
#include "TFrm_CheckList.h"
#include "TFrm_History.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_Patient.h"
#include "TFrm_ServList.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DbNavigator.h"
#include "TDMain.h"
#include "TreeList.h"
#include "Variants.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QDialog>
#include <QTest>
#include <QToolButton>

namespace carewick::test {
namespace {

using platform::DialogButton;

// The exact question any window with unsaved work asks when it is closed.
const QString kCloseQuestion =
    QStringLiteral("数据还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。");

class CaseFaultsTest : public CaseTest {
protected:
    void twoPatients()
    {
        addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
        addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    }
    // The patient file's name box, read as the user sees it.
    QString nameShown(QWidget* w) { return part<QLineEdit>(w, "ed_sName")->text(); }
};

TEST_F(CaseFaultsTest, DeletingANewRecordDiscardsItAndKeepsTheStoredOne)
{
    twoPatients();
    auto* w = open<TFrm_Patient>();
    // Add starts an unsaved record over the stored patient being shown.
    click(w, "cmp_Add");
    // The queued Yes answers the delete confirmation.
    dialogs.answerMessage(DialogButton::Yes);
    click(w, "cmp_Delete");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("此删除不可恢复，确实要删除吗？"));
    // The confirmation's default button is No, so a stray Enter keeps the record.
    EXPECT_EQ(dialogs.shown().back().defaultButton, DialogButton::No) << "Enter deletes nothing";
    // Deleting the new record removes nothing stored: both rows remain.
    EXPECT_EQ(count(QStringLiteral("Patient")), 2);
    EXPECT_EQ(nameShown(w), QStringLiteral("甲")) << "the record the new one was started over";
}

TEST_F(CaseFaultsTest, ARefusedReKeyIsShownByEveryCommandThatStoresAndNothingEnds)
{
    twoPatients();
    // A check row referring to 000001 is in place before that patient's key is changed.
    exec(QStringLiteral("insert into CheckList (sID, sComment) values ('000001', 'x')"));
    auto* w = open<TFrm_Patient>();
    // The shown patient's key is typed over with a new one.
    typeInto(part<QLineEdit>(w, "ed_sID"), QStringLiteral("000009"));
    // Every storing command must refuse the same change with a message and leave the window open.
    for (const char* command : {"cmp_Save", "cmp_Prior", "cmp_next"}) {
        dialogs.expectMessage();
        click(w, command);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("不能"))) << command;
        EXPECT_TRUE(w->isVisible()) << command;
    }
    // Find first asks for a name, so the answer is queued before the click.
    dialogs.answerInput(QStringLiteral("甲"));
    dialogs.expectMessage();
    click(w, "cmp_Find");
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("不能")));
    // The refused key stays in the box for correction instead of being reset.
    EXPECT_EQ(part<QLineEdit>(w, "ed_sID")->text(), QStringLiteral("000009")) << "the typed key stays to be corrected";
    // 000001 still exists exactly once, so nothing was re-keyed or duplicated.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Patient where sID='000001'")).toInt(), 1);
}

TEST_F(CaseFaultsTest, ANewPatientStoredByAStepGetsItsKey)
{
    twoPatients();
    auto* w = open<TFrm_Patient>();
    // The test steps to the second patient first, so the new record is started over 000002.
    click(w, "cmp_next");
    click(w, "cmp_Add");
    typeInto(part<QLineEdit>(w, "ed_sName"), QStringLiteral("丙"));
    // Prior must store the new record before moving. It gets the next key, 000003 after 000001 and
    // 000002, and never an empty one.
    click(w, "cmp_Prior");
    EXPECT_EQ(scalar(QStringLiteral("select sID from Patient where sName='丙'")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Patient where sID=''")).toInt(), 0);
}

TEST_F(CaseFaultsTest, CheckHeaderFollowsThePickedPatientWhenTwoShareAName)
{
    // Two patients with the same name, told apart only by key and guardian.
    addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
    addPatient(QStringLiteral("000002"), QStringLiteral("张三"));
    exec(QStringLiteral("update Patient set sJianHuRen='第二位监护人' where sID='000002'"));
    auto* w = open<TFrm_CheckList>();
    pickThrough(w->be_sName, QStringLiteral("000001"));
    ASSERT_EQ(w->ed_sID->text(), QStringLiteral("000001"));
    // Picking the second patient by key must not land on the first row with that name.
    pickThrough(w->be_sName, QStringLiteral("000002"));
    EXPECT_EQ(w->ed_sID->text(), QStringLiteral("000002"));
    // The guardian comes from 000002's row, which shows the header was filled by key.
    EXPECT_EQ(w->ed_sJianHuRen->text(), QStringLiteral("第二位监护人"));
}

// The name box of 查治记录 is reached by Tab and opens its picker from the
// keyboard as a combo box does: F4 and Alt+Down. Needs the button editor's
// keys (F4, Alt+Down open its picker); enable together with them.
TEST_F(CaseFaultsTest, CheckRecordPatientIsPickedFromTheKeyboard)
{
    twoPatients();
    auto* w = open<TFrm_CheckList>();
    // The window must be active before focus can be placed in it.
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::focusWidget(), w->be_sName) << "the name box has the focus first";
    // Tab leaves the name box for the diagnosis box, and Backtab brings focus back, so the name
    // box is in the tab chain.
    QTest::keyClick(w->be_sName, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->cb_sDiagnose));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->be_sName) << "Tab reaches the name box";
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* patient;
    } presses[] = {{Qt::Key_F4, Qt::NoModifier, "000001"}, {Qt::Key_Down, Qt::AltModifier, "000002"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.patient);
        // The picker's answer is queued before the key opens it.
        dialogs.pick(QString::fromLatin1(press.patient));
        QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
        // No answer left means the picker was shown and took it.
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << "the picker opened";
        EXPECT_EQ(w->ed_sID->text(), QString::fromLatin1(press.patient));
        QApplication::setActiveWindow(w);  // back from the picker
        ASSERT_EQ(QApplication::focusWidget(), w->be_sName);
    }
    // With 000002 picked last, a row added and a doctor typed, Alt+S saves.
    addRow(w, QStringLiteral("好转"));
    typeInto(w->ed_sDoctor, QStringLiteral("王医生"));
    dialogs.expectMessage();
    QTest::keyClick(QApplication::focusWidget(), 's', Qt::AltModifier);
    // The stored row belongs to the patient picked by the last key press.
    EXPECT_EQ(scalar(QStringLiteral("select sID from CheckList")).toString(), QStringLiteral("000002"));
}

// 去世时间 is stored only for a patient marked deceased: a new record and a
// living one keep it empty, whatever the date box holds.
TEST_F(CaseFaultsTest, OnlyADeceasedPatientHasADateOfDeath)
{
    auto* w = open<TFrm_Patient>();
    click(w, "cmp_Add");
    typeInto(part<QLineEdit>(w, "ed_sName"), QStringLiteral("丙"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    // The same query is reused after each of the three saves.
    const QString dieTime = QStringLiteral("select dDieTime from Patient where sName='丙'");
    EXPECT_TRUE(scalar(dieTime).isNull()) << "a new patient is alive";

    auto* died = part<QComboBox>(w, "cb_lDie");
    auto* date = part<platform::DbDateEdit>(w, "de_dDieTime");
    died->setFocus();
    // The keyboard changes the box as a user would, so the save sees an edit made by keys.
    QTest::keyClick(died, Qt::Key_Up);
    ASSERT_EQ(died->currentText(), QStringLiteral("是"));
    // The date is set after the box is switched to deceased.
    date->setDate(QDate(2008, 5, 20));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_EQ(scalar(dieTime).toDate(), QDate(2008, 5, 20));

    died->setFocus();
    // Back to living: the date box still holds 2008-05-20, but the save must clear the stored
    // date.
    QTest::keyClick(died, Qt::Key_Down);
    ASSERT_EQ(died->currentText(), QStringLiteral("否"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_TRUE(scalar(dieTime).isNull()) << "ticked back to living";
}

// Rows added by the Insert key are stored like those of 增加: dated, with
// their doctor and patient, or the user is told what is missing. A batch
// without a doctor is stored with the doctor left empty.
TEST_F(CaseFaultsTest, CheckRowsByTheInsertKeyGetTheirDateDoctorAndPatient)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
    auto* w = open<TFrm_CheckList>();
    // The list needs focus for Insert to reach it.
    w->list()->setFocus();
    dialogs.expectMessage();
    // Insert before any patient is picked is refused with a message and adds no row.
    QTest::keyClick(w->list(), Qt::Key_Insert);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("请先选择病人！"));
    EXPECT_EQ(w->list()->nodeCount(), 0);

    pickThrough(w->be_sName, QStringLiteral("000001"));
    // The batch date starts empty and is set by the first added row.
    ASSERT_TRUE(w->de_dcreate->isEmpty());
    addRow(w, QStringLiteral("好转"));
    // today() is the fixture's fixed date; the stored dCreate checked below shows it to be
    // 2008-06-01.
    EXPECT_EQ(w->de_dcreate->date(), today()) << "the key dates the batch as 增加 does";
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("保存成功!"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CheckList where sID='000001' and sComment='好转' "
                                    "and sDoctor='' and dCreate='2008-06-01'"))
                  .toInt(),
              1)
        << "no doctor typed: the note is stored without one";
    // A successful save empties the list.
    EXPECT_EQ(w->list()->nodeCount(), 0);

    // A doctor typed between two rows is kept by the next Insert, so both rows of this batch are
    // stored with it.
    addRow(w, QStringLiteral("复查"));
    typeInto(w->ed_sDoctor, QStringLiteral("王医生"));
    addRow(w, QStringLiteral("再查"));
    EXPECT_EQ(w->ed_sDoctor->text(), QStringLiteral("王医生")) << "Insert keeps the doctor typed";
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("保存成功!"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CheckList where sID='000001' and sDoctor='王医生' "
                                    "and dCreate='2008-06-01'"))
                  .toInt(),
              2);

    // The rule holds below the window too: no patient, nothing stored; no
    // date, today.
    platform::Connection& connection = *dataModule->Conn_Main;
    const QStringList note{QStringLiteral("x")};
    // Called directly, CaseBatch::SaveCheckList throws CaseInputError for an empty patient key
    // instead of storing.
    EXPECT_THROW(CaseBatch::SaveCheckList(connection, QString(), note, QStringLiteral("王医生"), today()),
                 CaseInputError);
    // An invalid QDate is stored as today.
    CaseBatch::SaveCheckList(connection, QStringLiteral("000001"), note, QStringLiteral("李医生"), QDate());
    EXPECT_EQ(scalar(QStringLiteral("select dCreate from CheckList where sDoctor='李医生'")).toString(),
              QStringLiteral("2008-06-01"));
}

TEST_F(CaseFaultsTest, GuardianAndRowsAreStoredTogetherOrNotAtAll)
{
    struct Case {
        const char* trigger;
        const char* says;  ///< the box's text
        const char* tag;   ///< the routine, in the details
    };
    // One trigger fails the guardian update, the other fails the row insert; either way nothing of
    // the save may remain.
    const Case cases[] = {
        {"create trigger Fails before update on Patient begin select raise(abort, '拒绝'); end",
         "更新监护人出错!", "[UpdateJianHuren]"},
        {"create trigger Fails before insert on ServList begin select raise(abort, '拒绝'); end",
         "保存用药指导出错!", "[SaveServList]"},
    };
    addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
    // The stored guardian is 李四; the save would change it to 王五.
    exec(QStringLiteral("update Patient set sJianHuRen='李四', sJianHuDianHua='123'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        exec(QString::fromUtf8(c.trigger));
        auto* w = open<TFrm_ServList>();
        w->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("张三"), QStringLiteral("李四"),
                            QStringLiteral("123"), QString());
        addRow(w, QStringLiteral("甲药"));
        typeInto(w->ed_sJianHuRen, QStringLiteral("王五"));
        dialogs.clearLog();
        // One question is answered Yes, then the error follows: two messages in all.
        dialogs.answerMessage(DialogButton::Yes);
        dialogs.expectMessage();
        click(w, "cmp_Save");
        ASSERT_EQ(dialogs.messages().size(), 2);
        // The box text names what failed and the details carry the routine's tag, so the two
        // failures can be told apart.
        EXPECT_TRUE(dialogs.messages().last().startsWith(QString::fromUtf8(c.says))) << dialogs.messages().last().toStdString();
        EXPECT_TRUE(dialogs.messageDetails().last().contains(QString::fromUtf8(c.tag)))
            << dialogs.messageDetails().last().toStdString();
        // The guardian keeps its old value even when only the row insert fails, so guardian and
        // rows change together or not at all.
        EXPECT_EQ(scalar(QStringLiteral("select sJianHuRen from Patient")).toString(), QStringLiteral("李四"));
        EXPECT_EQ(count(QStringLiteral("ServList")), 0);
        // The unsaved row stays on screen for another try.
        EXPECT_EQ(w->list()->nodeCount(), 1);
        // The trigger is dropped and the window deleted, so the next case starts clean.
        exec(QStringLiteral("drop trigger Fails"));
        delete w;
    }
}

TEST_F(CaseFaultsTest, StartUpPreparesTheApplicationBeforeAnyWindow)
{
    // Undo what earlier tests prepared, so the start-up's own preparation shows.
    qApp->setProperty("clinicQtTranslations", QVariant());
    bool preparedFirst = false;
    {
        // The main-window factory records whether the translations property was already set at the
        // moment the window was built.
        const CarewickProgram program = StartCarewick([this, &preparedFirst] {
            preparedFirst = qApp->property("clinicQtTranslations").isValid();
            // The main window is built on the fixture's installation base.
            return std::make_unique<TFrm_MDI>(nullptr, installation.base);
        });
        EXPECT_NE(program.mainWindow, nullptr);
        // The framework globals are pointed back at the fixture's own window and data module for
        // the tests that follow.
        framework::Frm_MDI = mainWindow.get();
        framework::DMain = dataModule;
    }
    EXPECT_TRUE(preparedFirst) << "translations, icon theme and style come before the main window";
}

TEST_F(CaseFaultsTest, APrintoutCarriesOnlyRowsOfThePatientInItsHeader)
{
    twoPatients();
    auto* guidance = open<TFrm_ServList>();
    guidance->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QString(), QString());
    addRow(guidance, QStringLiteral("甲的药"));
    dialogs.expectMessage();
    click(guidance, "cmp_Save");
    ASSERT_EQ(count(QStringLiteral("ServList")), 1);
    // The header switches to 乙 while 甲's row is already stored.
    guidance->SetPatientHeader(QStringLiteral("000002"), QStringLiteral("乙"), QString(), QString(), QString());
    // A print preview is expected here instead of a printer.
    expectPreview();
    click(guidance, "cmp_Print");
    // The printout's query takes rows by the header's key, so 乙 gets none.
    EXPECT_EQ(guidance->Qry_Main->recordCount(), 0) << "乙's name never stands above 甲's drug";
    auto* another = open<TFrm_ServList>();
    expectPreview();
    click(another, "cmp_Print");
    EXPECT_EQ(another->Qry_Main->recordCount(), 0) << "an empty header prints no one's rows";
    another->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QString(), QString());
    expectPreview();
    click(another, "cmp_Print");
    EXPECT_EQ(another->Qry_Main->recordCount(), 1) << "甲's batch, printed under 甲";

    auto* checks = open<TFrm_CheckList>();
    pickThrough(checks->be_sName, QStringLiteral("000001"));
    addRow(checks, QStringLiteral("好转"));
    typeInto(checks->ed_sDoctor, QStringLiteral("王医生"));
    dialogs.expectMessage();
    click(checks, "cmp_Save");
    // The check window follows the same rule: 000001's stored row must not print after 000002 is
    // picked.
    pickThrough(checks->be_sName, QStringLiteral("000002"));
    expectPreview();
    click(checks, "cmp_Print");
    EXPECT_EQ(checks->Qry_Main->recordCount(), 0);
}

TEST_F(CaseFaultsTest, HistoryRowsFollowThePatientPicked)
{
    twoPatients();
    exec(QStringLiteral("insert into CheckList (sID, sComment) values ('000001', '甲一'), ('000002', '乙一'), "
                        "('000002', '乙二')"));
    auto* w = open<TFrm_History>();
    w->sHistoryTable = QStringLiteral("CheckList");
    w->be_sName->setText(QStringLiteral("甲"));
    w->ed_sID->setText(QStringLiteral("000001"));
    w->LoadHistory(QStringLiteral("000001"), QStringLiteral("Checklist"));
    // The direct LoadHistory call loads the one row of 000001.
    ASSERT_EQ(w->Qry_Main->recordCount(), 1);
    // Picking another patient must reload the rows, not only change the header.
    pickThrough(w->be_sName, QStringLiteral("000002"));
    EXPECT_EQ(w->be_sName->text(), QStringLiteral("乙"));
    EXPECT_EQ(w->ed_sID->text(), QStringLiteral("000002"));
    EXPECT_EQ(w->Qry_Main->recordCount(), 2);
    // The current record is 乙一, the first of 000002's two rows.
    EXPECT_EQ(platform::var::toText(w->Qry_Main->value(QStringLiteral("sComment"))), QStringLiteral("乙一"));
}

// Closing with unsaved work asks; every answer from a window with work and
// one without, closed by the window's close or by Esc in the box last typed in.
TEST_F(CaseFaultsTest, ClosingWithUnsavedWorkAsksToSaveDiscardOrStay)
{
    twoPatients();
    // Every case runs twice: once closed by the window's close, once by Esc in the box last typed
    // in.
    for (const bool escape : {false, true}) {
        struct Case {
            const char* window;
            DialogButton answer;
            bool closes;
            int storedAfter;  ///< rows the close stored
        };
        // Yes stores and closes, No discards and closes, and Cancel keeps the window open with
        // nothing stored. storedAfter counts the rows the close added.
        const Case cases[] = {
            {"patient", DialogButton::Yes, true, 1},   {"patient", DialogButton::No, true, 0},
            {"patient", DialogButton::Cancel, false, 0}, {"guidance", DialogButton::Yes, true, 1},
            {"guidance", DialogButton::No, true, 0},   {"guidance", DialogButton::Cancel, false, 0},
            {"checks", DialogButton::Yes, true, 1},    {"checks", DialogButton::No, true, 0},
            {"checks", DialogButton::Cancel, false, 0}, {"levels", DialogButton::Yes, true, 1},
            {"levels", DialogButton::No, true, 0},     {"levels", DialogButton::Cancel, false, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + std::to_string(int(c.answer)) + (escape ? " Esc" : " close"));
            // Clears what the previous case stored, keeping only the two patients.
            exec(QStringLiteral("delete from Patient where sID>'000002'"));
            exec(QStringLiteral("delete from ServList"));
            exec(QStringLiteral("delete from CheckList"));
            exec(QStringLiteral("delete from BaseInfo"));
            QPointer<QWidget> w;
            QString table;
            const QString window = QString::fromLatin1(c.window);
            if (window == u"patient") {
                auto* patient = open<TFrm_Patient>();
                click(patient, "cmp_Add");
                typeInto(part<QLineEdit>(patient, "ed_sName"), QStringLiteral("丙"));
                w = patient;
                table = QStringLiteral("Patient");
            } else if (window == u"guidance") {
                auto* guidance = open<TFrm_ServList>();
                guidance->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QString(), QString());
                addRow(guidance, QStringLiteral("甲药"));
                w = guidance;
                table = QStringLiteral("ServList");
            } else if (window == u"checks") {
                auto* checks = open<TFrm_CheckList>();
                pickThrough(checks->be_sName, QStringLiteral("000001"));
                addRow(checks, QStringLiteral("好转"));
                typeInto(checks->ed_sDoctor, QStringLiteral("王医生"));
                w = checks;
                table = QStringLiteral("CheckList");
            } else {
                w = open<TFrm_CheckLevel>();
                press(w, "nbInsert");
                type(w, "edt_sName", QStringLiteral("一级"));
                table = QStringLiteral("BaseInfo");
            }
            dialogs.clearLog();
            dialogs.answerMessage(c.answer);
            // On Yes, the guidance and checks windows report success with one more message, which
            // must be expected; the patient and levels windows add none.
            if (c.answer == DialogButton::Yes && window != u"levels" && window != u"patient")
                dialogs.expectMessage();  // 保存成功!
            if (escape) {
                // Esc is pressed in a child box, the one typed in last, and must still reach the
                // window's close handling.
                const char* boxName = window == u"patient"    ? "ed_sName"
                                      : window == u"guidance" ? "ed_sJianHuRen"
                                      : window == u"checks"   ? "ed_sDoctor"
                                                              : "edt_sName";
                auto* box = part<QWidget>(w, boxName);
                ASSERT_NE(box, nullptr);
                // Mouse focus reason, as if the user had clicked into the box.
                box->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                w->close();
            }
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_EQ(dialogs.messages().first(), kCloseQuestion);
            EXPECT_EQ(w && w->isVisible(), !c.closes);
            // Patient starts with 2 rows from twoPatients; the other tables were emptied before
            // the case.
            EXPECT_EQ(count(table), c.storedAfter + (window == u"patient" ? 2 : 0));
            // After Cancel the work is still there, so closing asks again; answering No discards
            // it before the next case.
            if (w && w->isVisible()) {
                dialogs.answerMessage(DialogButton::No);  // asked again: the work is still there
                w->close();
            }
        }
    }
}

// The patient file hands its on-screen key to the guidance window, stored or
// not: a key of spaces takes no row, and rows typed under a patient not yet
// saved are not stored under a key nobody has.
TEST_F(CaseFaultsTest, GuidanceFromThePatientFileStoresRowsOnlyUnderAStoredPatient)
{
    struct Case {
        const char* name;
        bool newPatient;    ///< 增加 first; else the stored patient shown
        const char* key;    ///< typed over 系统编号
        const char* refusal;  ///< the message at Insert (spaces) or at 保存
    };
    // The refusal shown at save when the key 000009 belongs to no stored patient.
    const QString unsaved = QStringLiteral("编号为“000009”的病人还没有保存，请先保存病人档案，再保存用药指导！");
    // A key of spaces counts as no patient, so Insert is refused. A real but unsaved key allows
    // rows to be added but not saved.
    const Case cases[] = {
        {"stored patient, key typed away to spaces", false, "  ", "请先选择病人！"},
        {"new patient, key of spaces", true, " ", "请先选择病人！"},
        {"new patient, key typed, not saved", true, "000009", nullptr},
        {"stored patient, re-keyed, not saved", false, "000009", nullptr},
    };
    twoPatients();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* patient = open<TFrm_Patient>();
        if (c.newPatient)
            click(patient, "cmp_Add");
        auto* key = part<QLineEdit>(patient, "ed_sID");
        // Keystrokes go to the focus widget, which works only while the window is active.
        patient->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(patient));
        key->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), key);
        // Ctrl+A selects the old key so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.key));
        ASSERT_EQ(key->text(), QString::fromLatin1(c.key));

        dialogs.clearLog();
        bool driven = false;
        // The guidance window opens inside a modal frame. This handler drives it while the modal
        // loop runs, then rejects the frame.
        dialogs.answerModal([&](QDialog& frame) {
            driven = true;
            auto* guidance = frame.findChild<TFrm_ServList*>();
            if (!guidance) {
                ADD_FAILURE() << "no guidance window";
                return int(QDialog::Rejected);
            }
            // Clearing and then setting the active window makes the frame active, so focus can be
            // set inside it.
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(&frame);
            guidance->list()->setFocus();
            EXPECT_EQ(QApplication::focusWidget(), guidance->list());
            // The refusal has to be expected before Insert produces it.
            if (c.refusal)
                dialogs.expectMessage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            if (c.refusal) {
                EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.refusal)});
                EXPECT_EQ(guidance->list()->nodeCount(), 0);
            } else {
                EXPECT_EQ(guidance->list()->nodeCount(), 1);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aspirin"));
                // Return ends the edit of the new row before the save.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                dialogs.expectMessage();
                click(guidance, "cmp_Save");
                EXPECT_EQ(dialogs.messages(), QStringList{unsaved});
                EXPECT_EQ(guidance->list()->nodeCount(), 1) << "the rows stay for a later save";
                // The guidance window's own close question, answered No to drop its rows.
                dialogs.answerMessage(DialogButton::No);  // 数据还没有保存，要保存吗？
            }
            guidance->close();
            return int(QDialog::Rejected);
        });
        click(patient, "cmp_ServList");
        EXPECT_TRUE(driven);
        // No case stores a guidance row.
        EXPECT_EQ(count(QStringLiteral("ServList")), 0);
        dialogs.answerMessage(DialogButton::No);  // the patient file's own close question
        patient->close();
        // Deferred deletes are run so the closed patient window is gone before the next case opens
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The loop stops at the first failing case, since a leftover dialog or window would upset
        // the cases after it.
        if (HasFailure())
            return;
    }
}

/// The named widget the focus is in (the focus may be on an editor's inner part).
QString focusedName(QWidget* window)
{
    // Walks up from the focus widget to the window, skipping unnamed widgets and Qt's qt_-prefixed
    // inner parts. Focus inside a date or button editor is then reported under the editor's own
    // name.
    for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QString();
}

// The clerk types where the next value goes: the patient file opens in its
// first box, not on the tab bar; 增加 (Alt+I) starts the new record in that
// box whatever box was used last; the appraisal query opens, every time, in
// its first condition box rather than in the result grid.
TEST_F(CaseFaultsTest, EachWindowAndEachNewRecordStartsInItsFirstBox)
{
    twoPatients();
    auto* patient = open<TFrm_Patient>();
    patient->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(patient));
    // The patient file opens with focus in the key box, not on its tab bar.
    EXPECT_EQ(focusedName(patient), QStringLiteral("ed_sID"));
    auto* job = part<QLineEdit>(patient, "ed_sZhiYe");
    job->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(job, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(focusedName(patient), QStringLiteral("ed_sID"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ed_sID"));
    auto* key = part<QLineEdit>(patient, "ed_sID");
    const QString drawn = key->text();
    // End followed by 7 shows the key box takes typing: the drawn key gets the digit appended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(key->text(), drawn + QStringLiteral("7"));
    // The new record cleared the job box.
    EXPECT_TRUE(job->text().isEmpty());
    // The new record is unsaved, so closing asks; No discards it.
    dialogs.answerMessage(DialogButton::No);
    patient->close();

    // The query window is opened twice to show the first-box focus is set every time, not only the
    // first.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        auto* query = open<TFrm_QryCanJi>();
        EXPECT_EQ(focusedName(query), QStringLiteral("cb_sCity"));
        query->close();
    }
    // No dialog appeared that a test step did not expect.
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

}  // namespace
}  // namespace carewick::test
