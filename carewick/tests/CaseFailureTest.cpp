// A failure injected under each command of the case-record windows (a
// trigger that raises, a renamed table or a dropped view, a read-only
// database): one message,
// the window still open, the process alive, nothing stored.
#include "CaseFixture.h"

#include "TFrm_CheckLevel.h"
#include "TFrm_CheckList.h"
#include "TFrm_History.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_ServList.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "TDMain.h"
#include "TreeList.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace carewick::test {
namespace {

using platform::DialogButton;

// The four ways a command's storage is made to fail; undo() reverses each one.
enum class Injection { RaisingTrigger, RenamedTable, DroppedView, ReadOnlyDatabase };

// One row of the case table: how to fail, which window state to start from, and which button to
// press.
struct Case {
    const char* name;
    Injection injection;
    const char* table;      ///< the table the trigger guards, the one renamed or the view dropped
    const char* trigger;    ///< RaisingTrigger: "insert", "update" or "delete"
    int questions;          ///< questions the command asks first (answered Yes)
    /// Opens the window in the state the command acts on.
    std::function<QWidget*(class CaseFailureTest&)> prepare;
    const char* command;    ///< the tool or navigator button pressed
};

// Public wrappers around protected CaseTest helpers, so the free prepare functions can drive a
// window.
class CaseFailureTest : public CaseTest {
public:
    template <typename Window>
    Window* openWindow()
    {
        return open<Window>();
    }
    void typeName(QWidget* w, const char* editor, const QString& text) { type(w, editor, text); }
    void pickFirst(platform::ButtonEdit* editor) { pickThrough(editor, QStringLiteral("000001")); }
    void addRowTyped(TFrm_CaseEntry* w, const QString& text) { addRow(w, text); }

protected:
    /// Every table's rows, to prove nothing was stored or removed.
    QString contents()
    {
        // Joins the Patient, ServList and BaseInfo names and the CheckList comments into one
        // string. An equal string before and after a case means no row in those tables was added,
        // changed or removed.
        QStringList all;
        for (const char* table : {"Patient", "ServList", "BaseInfo"})
            all << column(QString::fromLatin1(table), QStringLiteral("sName")).join(u',');
        all << column(QStringLiteral("CheckList"), QStringLiteral("sComment")).join(u',');
        return all.join(u'|');
    }
    void inject(const Case& c)
    {
        const QString table = QString::fromLatin1(c.table);
        switch (c.injection) {
        case Injection::RaisingTrigger:
            // A BEFORE trigger that aborts makes only the chosen kind of statement on that table
            // fail; reads and other statements still run.
            exec(QStringLiteral("create trigger Injected before %1 on %2 begin select raise(abort, '注入的故障'); end")
                     .arg(QString::fromLatin1(c.trigger), table));
            break;
        case Injection::RenamedTable:
            // Renaming keeps the rows under another name, so undo can bring them back unchanged.
            exec(QStringLiteral("alter table %1 rename to %1_gone").arg(table));
            break;
        case Injection::DroppedView:
            // A renamed table takes its views along; the view itself goes.
            m_droppedView = scalar(QStringLiteral("select sql from sqlite_master where name=:n"),
                                   {{QStringLiteral("n"), table}}).toString();
            exec(QStringLiteral("drop view %1").arg(table));
            break;
        case Injection::ReadOnlyDatabase:
            // query_only makes the main connection, the one the windows use, refuse every write
            // while reads still work.
            dataModule->Conn_Main->exec(QStringLiteral("PRAGMA query_only = 1"));
            break;
        }
    }
    void undo(const Case& c)
    {
        const QString table = QString::fromLatin1(c.table);
        switch (c.injection) {
        case Injection::RaisingTrigger:
            // The trigger always has the same name, so only one is in place at a time.
            exec(QStringLiteral("drop trigger Injected"));
            break;
        case Injection::RenamedTable:
            exec(QStringLiteral("alter table %1_gone rename to %1").arg(table));
            break;
        case Injection::DroppedView:
            // Recreates the view from its saved SQL.
            exec(m_droppedView);
            break;
        case Injection::ReadOnlyDatabase:
            dataModule->Conn_Main->exec(QStringLiteral("PRAGMA query_only = 0"));
            break;
        }
    }

private:
    // The saved CREATE VIEW text. It is meaningful only between inject and undo of a DroppedView
    // case.
    QString m_droppedView;
};

// A new, unsaved patient with a name typed, so Save must try an insert.
QWidget* newPatientTyped(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_Patient>();
    QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cmp_Add")), Qt::LeftButton);
    t.typeName(w, "ed_sName", QStringLiteral("丙"));
    return w;
}

// The first stored patient with its name edited, so a step or Add must first store the edit as an
// update.
QWidget* storedPatientEdited(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_Patient>();
    t.typeName(w, "ed_sName", QStringLiteral("甲改"));
    return w;
}

QWidget* storedPatient(CaseFailureTest& t)
{
    return t.openWindow<TFrm_Patient>();
}

// A guidance window for patient 000001 holding one unsaved row, so Save and Print have work to do.
QWidget* guidanceWithRow(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_ServList>();
    w->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QString(), QString());
    t.addRowTyped(w, QStringLiteral("新药"));
    return w;
}

// Patient picked, one row added and a doctor typed: the state in which Save stores check rows.
QWidget* checksWithRow(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_CheckList>();
    t.pickFirst(w->be_sName);
    t.addRowTyped(w, QStringLiteral("新记录"));
    w->ed_sDoctor->setText(QStringLiteral("王医生"));
    return w;
}

// The history window already showing patient 000001's check rows.
QWidget* historyOfFirst(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_History>();
    w->sHistoryTable = QStringLiteral("CheckList");
    w->ed_sID->setText(QStringLiteral("000001"));
    w->LoadHistory(QStringLiteral("000001"), QStringLiteral("CheckList"));
    return w;
}

// A new level row with its name typed, waiting to be posted.
QWidget* levelTyped(CaseFailureTest& t)
{
    auto* w = t.openWindow<TFrm_CheckLevel>();
    w->findChild<QAbstractButton*>(QStringLiteral("nbInsert"))->click();
    t.typeName(w, "edt_sName", QStringLiteral("新级别"));
    return w;
}

QWidget* levelShown(CaseFailureTest& t)
{
    return t.openWindow<TFrm_CheckLevel>();
}

QWidget* query(CaseFailureTest& t)
{
    return t.openWindow<TFrm_QryCanJi>();
}

// Each case stands alone: undo restores the database and the window is deleted before the next
// case runs.
const Case kCases[] = {
    {"patient: save a new record, insert refused", Injection::RaisingTrigger, "Patient", "insert", 0, newPatientTyped, "cmp_Save"},
    {"patient: save a new record, read-only", Injection::ReadOnlyDatabase, "Patient", "", 0, newPatientTyped, "cmp_Save"},
    {"patient: a step stores the edits, update refused", Injection::RaisingTrigger, "Patient", "update", 0, storedPatientEdited, "cmp_next"},
    {"patient: a step stores the edits, table gone", Injection::RenamedTable, "Patient", "", 0, storedPatientEdited, "cmp_Prior"},
    {"patient: new stores the edits, read-only", Injection::ReadOnlyDatabase, "Patient", "", 0, storedPatientEdited, "cmp_Add"},
    {"patient: delete refused", Injection::RaisingTrigger, "Patient", "delete", 1, storedPatient, "cmp_Delete"},
    {"patient: delete, read-only", Injection::ReadOnlyDatabase, "Patient", "", 1, storedPatient, "cmp_Delete"},
    {"patient: guidance window, its list gone", Injection::RenamedTable, "BaseInfo", "", 0, storedPatient, "cmp_ServList"},
    {"guidance: save, insert refused", Injection::RaisingTrigger, "ServList", "insert", 0, guidanceWithRow, "cmp_Save"},
    {"guidance: save, read-only", Injection::ReadOnlyDatabase, "ServList", "", 0, guidanceWithRow, "cmp_Save"},
    {"guidance: save, patient table gone", Injection::RenamedTable, "Patient", "", 0, guidanceWithRow, "cmp_Save"},
    {"guidance: print, table gone", Injection::RenamedTable, "ServList", "", 0, guidanceWithRow, "cmp_Print"},
    {"checks: save, insert refused", Injection::RaisingTrigger, "CheckList", "insert", 0, checksWithRow, "cmp_Save"},
    {"checks: save, read-only", Injection::ReadOnlyDatabase, "CheckList", "", 0, checksWithRow, "cmp_Save"},
    {"checks: print, table gone", Injection::RenamedTable, "CheckList", "", 0, checksWithRow, "cmp_Print"},
    {"history: patient file, table gone", Injection::RenamedTable, "Patient", "", 0, historyOfFirst, "cmp_History"},
    {"appraisal query: view gone", Injection::DroppedView, "vPatient", "", 0, query, "cmp_Find"},
    {"level list: post, insert refused", Injection::RaisingTrigger, "BaseInfo", "insert", 0, levelTyped, "nbPost"},
    {"level list: post, read-only", Injection::ReadOnlyDatabase, "BaseInfo", "", 0, levelTyped, "nbPost"},
    {"level list: delete refused", Injection::RaisingTrigger, "BaseInfo", "delete", 1, levelShown, "nbDelete"},
};

TEST_F(CaseFailureTest, EveryCommandSurvivesAnInjectedFailure)
{
    // One patient, one level and one check row give the update, delete and history cases something
    // stored to act on.
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    addBaseInfo(QStringLiteral("00001"), QStringLiteral("一级"), QStringLiteral("CHECK"));
    exec(QStringLiteral("insert into CheckList (sID, sComment) values ('000001', '旧记录')"));
    // The snapshot is taken once, and every case must leave the tables exactly as they are here.
    const QString before = contents();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // QPointer becomes null if the window deletes itself, so the later visibility check can
        // detect that.
        QPointer<QWidget> w = c.prepare(*this);
        ASSERT_TRUE(w);
        // The fault is injected only after the window is prepared, so preparing can still read and
        // write freely.
        inject(c);
        dialogs.clearLog();
        // Confirmation questions are answered Yes in advance, so the command goes on to reach the
        // store that fails.
        for (int i = 0; i < c.questions; ++i)
            dialogs.answerMessage(DialogButton::Yes);
        // Exactly one more message, the error, is expected.
        dialogs.expectMessage();
        // Navigator buttons are clicked directly; tool buttons go through the fixture's click
        // helper.
        if (std::string(c.command).starts_with("nb"))
            w->findChild<QAbstractButton*>(QString::fromLatin1(c.command))->click();
        else
            click(w, c.command);
        // questions + 1 proves the failure was reported exactly once. On failure, the joined list
        // shows what was actually said.
        EXPECT_EQ(dialogs.messages().size(), c.questions + 1) << dialogs.messages().join(u'/').toStdString();
        EXPECT_TRUE(w && w->isVisible()) << "the window stays open";
        // A leftover answer would mean a question was never asked, and it would spill into the
        // next case, so the test stops here.
        ASSERT_EQ(dialogs.pendingAnswers(), 0);
        // Undo runs before the contents check, so a renamed table or dropped view can be read
        // again.
        undo(c);
        EXPECT_EQ(contents(), before) << "nothing stored";
        // Deleting the window each round keeps later cases from finding its widgets. Deleting a
        // null pointer does nothing.
        delete w.data();
    }
}

}  // namespace
}  // namespace carewick::test
