// A database failure under each command of the statistics windows: a
// trigger that raises, a renamed table, a database that takes no writes.
// Each gives one message, leaves the window open and the process running,
// and stores nothing.
#include "FailureText.h"
#include "StatfoldFixture.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "Dataset.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "TFrm_Dept.h"
#include "TFrm_Else.h"
#include "TFrm_InOne.h"
#include "TFrm_LookUp.h"
#include "TextGrid.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace stattest;
using clinictest::child;
using platform::DialogButton;

namespace {

// Five ways to make the database fail; inject sets one up and heal undoes it, so each case starts
// again with a working database.
enum class Fault { Trigger, ReadOnly, RenamedQList, RenamedQBill, RenamedSection };

const char* name(Fault f)
{
    // Indexed by the enumerator's value, so the order here must match the order of Fault.
    static const char* names[] = {"trigger", "read-only", "QList renamed", "QBill renamed", "Section renamed"};
    return names[int(f)];
}

struct FailureTest;

// One row of the table below: prepare brings a window into the state the command needs, and act
// queues the scripted answers before it triggers the command.
struct Case {
    const char* command;
    Fault fault;
    const char* message;  ///< how the one message starts
    /// Opens the window in the state the command needs.
    std::function<QWidget*(FailureTest&)> prepare;
    /// Runs the command as a user does, answering its questions.
    std::function<void(FailureTest&, QWidget*)> act;
};

struct FailureTest : EntryTest {
    FailureTest()
    {
        // Stores two reports of type 00001, with ids 00000001 (day 31) and 00000002 (day 29), so
        // moving, finding "2" and deleting have a stored report to work on.
        for (const auto& [id, day, figure] : {std::tuple{"00000001", 31, "1"}, std::tuple{"00000002", 29, "2"}})
            addReport(QString::fromLatin1(id), QStringLiteral("00001"), QDate(2024, 1, day), day,
                      {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QString::fromLatin1(figure)}}});
    }

    void inject(Fault fault)
    {
        switch (fault) {
        case Fault::Trigger:
            // Nine triggers, one for each table and statement kind, such as FailQListUpdate, abort
            // every write to these tables while reads still work; heal drops them by the same
            // names.
            for (const char* table : {"QBill", "QList", "DeptSection"})
                for (const char* when : {"Insert", "Update", "Delete"})
                    db().exec(QStringLiteral("Create Trigger Fail%1%2 Before %2 On %1 Begin "
                                             "Select Raise(Abort, '磁盘已满'); End")
                                  .arg(QString::fromLatin1(table), QString::fromLatin1(when)));
            break;
        case Fault::ReadOnly:
            // SQLite then refuses every statement that would change the database, but queries
            // still run.
            db().exec(QStringLiteral("PRAGMA query_only = ON"));
            break;
        case Fault::RenamedQList:
        case Fault::RenamedQBill:
        case Fault::RenamedSection:
            // Any statement that names the table now fails; heal renames the _Gone table back.
            db().exec(QStringLiteral("Alter Table %1 Rename To %1_Gone").arg(renamed(fault)));
            break;
        }
    }

    void heal(Fault fault)
    {
        switch (fault) {
        case Fault::Trigger:
            for (const char* table : {"QBill", "QList", "DeptSection"})
                for (const char* when : {"Insert", "Update", "Delete"})
                    db().exec(QStringLiteral("Drop Trigger Fail%1%2").arg(QString::fromLatin1(table), QString::fromLatin1(when)));
            break;
        case Fault::ReadOnly:
            db().exec(QStringLiteral("PRAGMA query_only = OFF"));
            break;
        default:
            // Reached only by the three rename faults.
            db().exec(QStringLiteral("Alter Table %1_Gone Rename To %1").arg(renamed(fault)));
            break;
        }
    }

    // Any fault other than the first two rename faults maps to Section, so this is only meaningful
    // for rename faults.
    static QString renamed(Fault fault)
    {
        return fault == Fault::RenamedQList ? QStringLiteral("QList")
               : fault == Fault::RenamedQBill ? QStringLiteral("QBill")
                                              : QStringLiteral("Section");
    }

    /// Everything the commands could write.
    QString stored()
    {
        // Puts every row of QBill, QList and DeptSection into one string, so comparing it before
        // and after a command shows whether anything was inserted, changed or deleted.
        return db().scalar(QStringLiteral(
                               "Select (Select group_concat(sID || '/' || ifnull(sTitle, '') || '/' || ifnull(nDay, ''), ',') From QBill)"
                               " || '|' || (Select group_concat(sID || '/' || sV1 || '/' || ifnull(nV3, ''), ',') From QList)"
                               " || '|' || (Select group_concat(sDeptID || '/' || sSectionID, ',') From DeptSection)"))
            .toString();
    }

    statfold::TFrm_MonthEntry* ward() { return open<statfold::TFrm_InOne>("00001"); }
    statfold::TFrm_MonthEntry* editedWard()
    {
        auto* window = ward();
        // Types 9 into the grid at (4, 2), so the window holds an unsaved edit.
        typeIntoCell(window->grid(), 4, 2, QStringLiteral("9"));
        return window;
    }
    statfold::TFrm_MonthEntry* newWard()
    {
        auto* window = ward();
        // Starts a new report with day 30 and one figure, none of it stored yet.
        click(window, "Tbtn_New");
        typeDay(window, QStringLiteral("30"));
        typeIntoCell(window->grid(), 4, 2, QStringLiteral("7"));
        return window;
    }
    template <typename Window>
    static Window* show(Window* window)
    {
        window->show();
        // FormActivate is called directly after show, so the window has run it before the test
        // acts.
        window->FormActivate();
        return window;
    }
    QWidget* departments()
    {
        auto* window = show(new statfold::TFrm_Dept);
        // The link commands act on the department the dataset is positioned on, here 00002.
        child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"))->locate(QStringLiteral("sID"), QStringLiteral("00002"));
        return window;
    }

    /// The message boxes shown that were not questions.
    QStringList reports() const
    {
        QStringList texts;
        // Questions are left out, so the confirmations that act answers do not count towards the
        // single expected message.
        for (const auto& shown : dialogs.shown())
            if (shown.kind == platform::ScriptedDialogService::Kind::Message && shown.icon != platform::DialogIcon::Question)
                texts << shown.text;
        return texts;
    }

    void closeWindow(QWidget* window)
    {
        // A month-entry window with unsaved edits asks before closing; answering No keeps the
        // close from writing. Other windows are deleted and events are processed so that deferred
        // work runs before the next case.
        if (auto* entry = qobject_cast<statfold::TFrm_MonthEntry*>(window)) {
            if (entry->hasUnsavedEdits())
                dialogs.answerMessage(DialogButton::No);
            closeWithoutQuestion(entry);
            return;
        }
        delete window;
        clinictest::processEvents();
    }
};

// Adapts EntryTest::click to the shape that act needs.
void clickTool(FailureTest&, QWidget* window, const char* button)
{
    EntryTest::click(window, button);
}

std::function<void(FailureTest&, QWidget*)> press(const char* button)
{
    return [button](FailureTest& t, QWidget* window) {
        // The failure message is expected before the click, because it appears while the click is
        // handled.
        t.dialogs.expectMessage();
        clickTool(t, window, button);
    };
}

std::function<void(FailureTest&, QWidget*)> pressAnswering(const char* button, DialogButton answer)
{
    return [button, answer](FailureTest& t, QWidget* window) {
        // The answer to the confirming question is queued first, then the failure message, in the
        // order the command shows them.
        t.dialogs.answerMessage(answer);
        t.dialogs.expectMessage();
        clickTool(t, window, button);
    };
}

const auto stored = [](FailureTest& t) -> QWidget* { return t.ward(); };
const auto edited = [](FailureTest& t) -> QWidget* { return t.editedWard(); };
const auto fresh = [](FailureTest& t) -> QWidget* { return t.newWard(); };
const auto depts = [](FailureTest& t) -> QWidget* { return t.departments(); };

const auto findTwo = [](FailureTest& t, QWidget* window) {
    // The input box is answered with 2 before the action runs; the expected text has two lines,
    // one for the search and one for reading the report's details.
    t.dialogs.answerInput(QStringLiteral("2"));
    t.dialogs.expectMessage();
    child<QAction>(*window, QStringLiteral("N5"))->trigger();
};
// Closing an edited report asks whether to save; Yes makes the close attempt the save, which then
// fails.
const auto closeSaving = [](FailureTest& t, QWidget* window) {
    t.dialogs.answerMessage(DialogButton::Yes);  // 报表还没有保存，要保存吗？
    t.dialogs.expectMessage();
    window->close();
};
const auto addLink = [](FailureTest& t, QWidget* window) {
    // The choice is queued before Tbtn_New is clicked, because the list is shown while the click
    // is handled.
    t.dialogs.pick(QStringLiteral("儿科"));
    t.dialogs.expectMessage();
    clickTool(t, window, "Tbtn_New");
};
const auto query = [](FailureTest&) -> QWidget* {
    auto* window = FailureTest::show(new statfold::TFrm_LookUp);
    window->lFilterSet = true;
    return window;
};
const auto summary = [](FailureTest& t) -> QWidget* {
    auto* window = FailureTest::show(new statfold::TFrm_Else);
    // The choice list opens when the edit's first button is clicked, so the pick is queued before
    // that click.
    t.dialogs.pick(QStringLiteral("住院工作月统计表"));
    child<platform::ButtonEdit>(*window, QStringLiteral("Cbx_Type"))->clickButton(0);
    child<QDateTimeEdit>(*window, QStringLiteral("Dat_Begin"))->setDate(QDate(2024, 1, 1));
    return window;
};
const auto printSummary = [](FailureTest& t, QWidget* window) {
    t.dialogs.expectMessage();
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("Btn_Print")), Qt::LeftButton);
};

// Each message is the start of the expected text; some join two failures with \r, as when moving
// fails and then reading the report's details fails.
const Case kCases[] = {
    {"保存 (edited)", Fault::Trigger, "写入QList数据出错！\r", edited, press("Tbtn_Save")},
    {"保存 (edited)", Fault::ReadOnly, "写入QList数据出错！\r", edited, press("Tbtn_Save")},
    {"保存 (edited)", Fault::RenamedQList, "写入QList数据出错！\r", edited, press("Tbtn_Save")},
    {"保存 (new)", Fault::Trigger, "写入QList数据出错！\r", fresh, press("Tbtn_Save")},
    {"保存 (new)", Fault::ReadOnly, "写入QList数据出错！\r", fresh, press("Tbtn_Save")},
    {"保存 (new)", Fault::RenamedQBill, "写入QList数据出错！\r", fresh, press("Tbtn_Save")},
    {"关闭 (是)", Fault::Trigger, "写入QList数据出错！\r", edited, closeSaving},
    {"删除", Fault::Trigger, "删除报表出错！\r", stored, pressAnswering("Tbtn_Delete", DialogButton::Yes)},
    {"删除", Fault::ReadOnly, "删除报表出错！\r", stored, pressAnswering("Tbtn_Delete", DialogButton::Yes)},
    {"删除", Fault::RenamedQList, "删除报表出错！\r", stored, pressAnswering("Tbtn_Delete", DialogButton::Yes)},
    {"新建", Fault::RenamedSection, "住院部初始化出错！\r", stored, press("Tbtn_New")},
    {"新建", Fault::RenamedQBill, "取新编号出错！", stored, press("Tbtn_New")},
    {"前进", Fault::RenamedQList, "移动报表出错！\r读取报表明细出错！\r", stored, press("Tbtn_Next")},
    {"后退 (edited, 否)", Fault::RenamedQList, "读取报表明细出错！\r", edited,
     pressAnswering("Tbtn_Prior", DialogButton::No)},
    {"编号查找", Fault::RenamedQList, "查找编号出错！\r读取报表明细出错！\r", stored, findTwo},
    {"打印", Fault::RenamedQList, "打印出错！\r", stored, press("Tbtn_Print")},
    {"增加部门科室", Fault::Trigger, "增加部门科室出错！该科室可能已在本部门中。\r", depts, addLink},
    {"增加部门科室", Fault::ReadOnly, "增加部门科室出错！该科室可能已在本部门中。\r", depts, addLink},
    {"删除部门科室", Fault::Trigger, "删除部门科室出错！\r", depts, pressAnswering("ToolButton5", DialogButton::Yes)},
    {"删除部门科室", Fault::ReadOnly, "删除部门科室出错！\r", depts, pressAnswering("ToolButton5", DialogButton::Yes)},
    {"查询报表", Fault::RenamedQBill, "查询报表出错！\r", query, press("Tbtn_Save")},
    {"汇总打印", Fault::RenamedQList, "listsum查询出错！\r", summary, printSummary},
};

}  // namespace

TEST_F(FailureTest, EachCommandSaysWhatFailedAndStoresNothing)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.command) + " / " + name(c.fault));
        // A QPointer turns null if a command deletes the window, so the isNull check catches that
        // instead of leaving a dangling pointer.
        QPointer<QWidget> window = c.prepare(*this);
        // The snapshot is taken after prepare but before the fault, since edited and new windows
        // hold their changes unsaved.
        const QString before = stored();
        // Clears the log so that only dialogs shown during act are counted.
        dialogs.clearLog();
        inject(c.fault);
        c.act(*this, window);
        clinictest::processEvents();
        // Healing comes before stored(), which could not read a renamed table; it also lets
        // closing and the next case run against a working database.
        heal(c.fault);

        const QStringList shown = reports();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        // Only the text part of the split message is compared, as a prefix of what was shown.
        EXPECT_TRUE(shown[0].startsWith(platform::splitFailureText(QString::fromUtf8(c.message)).text)) << shown[0].toStdString();
        // Zero left over means every queued answer was used, so each expected question was
        // actually asked.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(stored(), before);
        // Each case closes its window, so the next case opens a fresh one.
        closeWindow(window);
    }
}
