// The monthly entry windows driven as a user does: new report, typed
// figures, calculate, save, reload, find, and the guards of the working copy.
#include "StatfoldFixture.h"

#include "CaseInsensitivePath.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "DataGrid.h"
#include "DbLineEdit.h"
#include "DesignFromPreview.h"
#include "MonthReportSession.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "Report.h"
#include "TFrm_LookUp.h"
#include "TFrm_Hospital.h"
#include "TFrm_InOne.h"
#include "TFrm_TechnicOne.h"
#include "TextGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace stattest;
using clinictest::child;
using platform::DialogButton;


// Traces one ward report end to end. Before any report the grid shows its caption rows. New fills
// the in-patient sections, and then a date, a day count and figures are typed. Save computes the
// derived columns and numbers the report, and a fresh window reads the same values back.
TEST_F(EntryTest, WardReportIsEnteredCalculatedSavedAndReloaded)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    platform::TextGrid* grid = window->grid();
    // Cells are read as cell(column, row): row 0 holds captions and row 1 column numbers, which
    // run two below the index, so column 2 shows 0 and column 50 shows 48.
    EXPECT_EQ(grid->cell(2, 0), QStringLiteral("期末实有床位"));
    EXPECT_EQ(grid->cell(2, 1), QStringLiteral("0"));
    EXPECT_EQ(grid->cell(50, 1), QStringLiteral("48"));

    click(window, "Tbtn_New");
    // Two caption rows plus one row per in-patient section.
    ASSERT_EQ(grid->rowCount(), 2 + 4);  // the four in-patient sections of the sample data
    EXPECT_EQ(grid->rowTexts(2).mid(0, 4),
              (QStringList{QStringLiteral("00001"), QStringLiteral("内科"), QStringLiteral("40"), QStringLiteral("40")}));
    EXPECT_EQ(window->reports()->value(QStringLiteral("sTitle")).toString(), QStringLiteral("示例人民医院住院工作月统计表"));

    // The month the report is for, typed into the date's day section.
    auto* date = child<platform::DbDateEdit>(*window, QStringLiteral("Dat_Date"));
    date->setFocus();
    // Setting the month first and then typing 30 into the day section checks that the typed day
    // reaches the bound dDate field, not only the editor.
    date->setDate(QDate(2024, 11, 1));
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(date, QStringLiteral("30"));
    EXPECT_EQ(window->reports()->value(QStringLiteral("dDate")).toDate(), QDate(2024, 11, 30));

    // Like startTypingInCell below, typeIntoCell takes the column before the row: 8 goes into
    // column 3 of the 内科 row.
    typeDay(window, QStringLiteral("30"));
    typeIntoCell(grid, 3, 2, QStringLiteral("8"));
    typeIntoCell(grid, 9, 2, QStringLiteral("3"));
    typeIntoCell(grid, 11, 2, QStringLiteral("5"));
    typeIntoCell(grid, 16, 2, QStringLiteral("1"));
    typeIntoCell(grid, 18, 2, QStringLiteral("3"));
    // Save calculates as well: columns 20 and 21 hold results without Calculate having been
    // pressed.
    click(window, "Tbtn_Save");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(grid->cell(20, 2), QStringLiteral("0.12"));
    EXPECT_EQ(grid->cell(21, 2), QStringLiteral("0.38"));

    // The first report in an empty table is numbered 00000001.
    const QString sID = window->reports()->value(QStringLiteral("sID")).toString();
    EXPECT_EQ(sID, QStringLiteral("00000001"));
    EXPECT_EQ(count(QStringLiteral("Select nDay From QBill Where sID='00000001'")), 30);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000001'")), 4);
    // Grid column c is stored as nV(c−1). Column 17 holds 30 days × 8 = 240 and lands in nV16, and
    // column 20's 0.12 lands in nV19.
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV16 From QList Where sV1='00001'")).toDouble(), 240);
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV19 From QList Where sV1='00001'")).toDouble(), 0.12);
    // Sections with no typed figures are still written, their derived figures as 0.
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV30 From QList Where sV1='00002'")).toDouble(), 0);
    closeWithoutQuestion(window);

    // A fresh window opens on the first stored report, here the only one.
    auto* again = open<statfold::TFrm_InOne>("00001");
    ASSERT_EQ(again->grid()->rowCount(), 6);
    EXPECT_EQ(again->grid()->cell(17, 2), QStringLiteral("240"));
    EXPECT_EQ(again->grid()->cell(20, 2), QStringLiteral("0.12"));
    // Row 3 is the second section, its name in column 1.
    EXPECT_EQ(again->grid()->cell(1, 3), QStringLiteral("外科"));
    closeWithoutQuestion(again);
}

TEST_F(EntryTest, AFailingRowKeepsTheSavedRowsAndTheEditsOnScreen)
{
    addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
              {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40")}},
               {QStringLiteral("00002"), {QStringLiteral("35"), QStringLiteral("35")}}});
    // The trigger aborts the insert of the second section's row, so Save fails partway through
    // writing QList.
    db().exec(QStringLiteral("Create Trigger FailSecond Before Insert On QList When New.sV1 = '00002' "
                             "Begin Select Raise(Abort, 'disk full'); End"));
    auto* window = open<statfold::TFrm_InOne>("00001");
    typeDay(window, QStringLiteral("31"));
    typeIntoCell(window->grid(), 2, 2, QStringLiteral("41"));
    dialogs.expectMessage();
    click(window, "Tbtn_Save");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("写入QList数据出错！"))) << dialogs.messages()[0].toStdString();
    // After the failure the store still holds both earlier rows, 内科's nV1 at 40 and nDay at 31:
    // nothing of the failed attempt remains.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000001'")), 2);
    EXPECT_EQ(count(QStringLiteral("Select nV1 From QList Where sV1='00001'")), 40);
    EXPECT_EQ(count(QStringLiteral("Select nDay From QBill Where sID='00000001'")), 31);
    // The typed 41 stays on screen and still counts as unsaved, so closing asks the save question,
    // answered No below.
    EXPECT_EQ(window->grid()->cell(2, 2), QStringLiteral("41"));
    EXPECT_TRUE(window->hasUnsavedEdits());
    // Leaving without saving: discard.
    dialogs.answerMessage(DialogButton::No);
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, GuardsOfTheWorkingCopy)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    click(window, "Tbtn_New");
    const QStringList before = window->grid()->rowTexts(2);

    // A day count that is missing, zero or not whole: one message, nothing computed.
    for (const char* day : {"", "0", "30.5"}) {
        typeDay(window, QString::fromLatin1(day));
        dialogs.expectMessage();
        click(window, "Tbtn_Calculate");
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("先确定天数！")}) << day;
        EXPECT_EQ(window->grid()->rowTexts(2), before) << day;
        dialogs.clearLog();
    }

    // New while the report is unsaved, and Print.
    dialogs.expectMessage();
    // New and Print both refuse while the new report is unsaved, and the grid keeps the report
    // being entered.
    click(window, "Tbtn_New");
    dialogs.expectMessage();
    click(window, "Tbtn_Print");
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("先保存数据！"), QStringLiteral("先保存数据！")}));
    EXPECT_EQ(window->grid()->rowTexts(2), before);
    dialogs.clearLog();

    // A figure that is not a number is refused where it is typed, naming its section and column.
    typeDay(window, QStringLiteral("30"));
    dialogs.expectMessage();
    // Column 9 of the 外科 row; the refused text is not kept, and the cell returns to the empty text
    // it had.
    typeIntoCell(window->grid(), 9, 3, QStringLiteral("3a"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("外科"))) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("治愈数")));
    EXPECT_EQ(window->grid()->cell(9, 3), QString());
    // Nothing has been saved at any point, so QBill is still empty.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 0);

    // Closing asks; Cancel stays, No discards.
    dialogs.answerMessage(DialogButton::Cancel);
    // close() returns false when the save question is answered Cancel.
    EXPECT_FALSE(window->close());
    dialogs.answerMessage(DialogButton::No);
    closeWithoutQuestion(window);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 0);
}

// Day counts outside 1–31 and figures beyond twelve digits or below zero are refused before any
// multiplication. Calculate shows the bare message and Save the same message plus the not-saved
// line.
TEST_F(EntryTest, DayCountAndFiguresAreBoundedBeforeAnyArithmetic)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    click(window, "Tbtn_New");
    const QString rangeOfDays = QStringLiteral("“当月天数”须是 1 到 31 之间的整数，现为“%1”。");
    const QString tooLarge = QStringLiteral("科室[内科]的“期内开放床日”超出范围：%1\r数字最多 12 位整数。");
    const QString notSaved = QStringLiteral("\r报表没有保存。");
    // 32 and -5 are whole numbers, so they get the range message rather than the missing-day one.
    for (const char* day : {"32", "-5"}) {
        typeDay(window, QString::fromLatin1(day));
        const QStringList before = window->grid()->rowTexts(2);
        dialogs.expectMessage();
        click(window, "Tbtn_Calculate");
        dialogs.expectMessage();
        click(window, "Tbtn_Save");
        const QString message = rangeOfDays.arg(QString::fromLatin1(day));
        EXPECT_EQ(dialogs.messages(), (QStringList{message, message + notSaved})) << day;
        EXPECT_EQ(window->grid()->rowTexts(2), before) << day;
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList")), 0);
        dialogs.clearLog();
    }
    // A figure beyond the limit is refused where it is typed.
    typeDay(window, QStringLiteral("31"));
    const struct {
        const char* beds;  ///< typed into column 3 of 内科
        QString message;
    } figures[] = {
        {"999999999999999999", tooLarge.arg(QStringLiteral("999999999999999999"))},
        {"-1000000000000", QStringLiteral("科室[内科]的“期内开放床日”须是不小于 0 的整数，现为“-1000000000000”。")},
    };
    for (const auto& c : figures) {
        dialogs.expectMessage();
        // Each refused figure leaves the cell at the 40 it held before.
        typeIntoCell(window->grid(), 3, 2, QString::fromLatin1(c.beds));
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.beds;
        EXPECT_EQ(window->grid()->cell(3, 2), QStringLiteral("40")) << c.beds;
        dialogs.clearLog();
    }
    // The largest figure and day count work out exactly.
    typeDay(window, QStringLiteral("31"));
    // The largest accepted figure is 999999999999, and 999999999999 × 31 = 30999999999969. That is
    // below 2^53, so the double stored in nV16 holds it exactly.
    typeIntoCell(window->grid(), 3, 2, QStringLiteral("999999999999"));
    click(window, "Tbtn_Save");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(window->grid()->cell(17, 2), QStringLiteral("30999999999969"));
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV16 From QList Where sV1='00001'")).toDouble(), 30999999999969.0);
    closeWithoutQuestion(window);

    // A figure stored beyond the limit by an older version stops Calculate and Save before any arithmetic.
    db().exec(QStringLiteral("Update QList Set nV2 = 1e18 Where sV1='00001'"));
    auto* again = open<statfold::TFrm_InOne>("00001");
    const QString stored = QStringLiteral("科室[内科]的“期内开放床日”须是不小于 0 的整数，现为“1e+18”。");
    dialogs.expectMessage();
    click(again, "Tbtn_Calculate");
    dialogs.expectMessage();
    click(again, "Tbtn_Save");
    EXPECT_EQ(dialogs.messages(), (QStringList{stored, stored + notSaved}));
    // Column 17 still shows the product from the earlier save, so nothing was recomputed. nV2
    // keeps 1e18 because Save wrote nothing.
    EXPECT_EQ(again->grid()->cell(17, 2), QStringLiteral("30999999999969"));
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV2 From QList Where sV1='00001'")).toDouble(), 1e18);
    closeWithoutQuestion(again);
}

namespace {

/// Makes the entry window the active one, as the user's window is.
void activate(QWidget* window)
{
    // QApplication::focusWidget reports a widget only inside the active window, and altKey relies
    // on it, so the window is activated and waited for.
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
}

/// Alt + the letter on whatever has the focus, as a user presses it.
void altKey(char letter)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The key goes to whichever widget holds the focus, so the shortcut is tried from that editor;
    // the events are then processed for its effects.
    QTest::keyClick(focus, letter, Qt::AltModifier);
    clinictest::processEvents();
}

/// Opens the cell's editor and types into it, leaving it open.
QLineEdit* startTypingInCell(platform::TextGrid* grid, int column, int row, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    // F2 opens the cell editor, which then holds the focus; if no line edit took the focus, no
    // editor opened and nullptr is returned.
    QTest::keyClick(grid, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!line)
        return nullptr;
    // Selecting first makes the typed text replace the cell's content.
    line->selectAll();
    QTest::keyClicks(line, text);
    return line;
}

}  // namespace

// Alt letters reach the tool buttons from the grid, a header field, the day field and an open cell
// editor, and never leave the letter in the editor.
TEST_F(EntryTest, ToolButtonLettersWorkFromEveryEditorAndTypeNothing)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    QPointer<statfold::TFrm_MonthEntry> alive = window;
    platform::TextGrid* grid = window->grid();
    activate(window);

    // Alt+N from the grid: a new report.
    grid->setFocus();
    // Six rows: two caption rows and four sections.
    altKey('n');
    ASSERT_EQ(grid->rowCount(), 6);
    ASSERT_TRUE(window->session().isNew());

    // Alt+P from 使用单位: refused while unsaved; the field keeps its text.
    auto* unit = child<QLineEdit>(*window, QStringLiteral("Txt_sName"));
    unit->setFocus();
    dialogs.expectMessage();
    altKey('p');
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("先保存数据！")});
    // The refused command must not type its letter into the field it came from.
    EXPECT_EQ(unit->text(), QStringLiteral("示例人民医院"));
    dialogs.clearLog();

    // Alt+S from 当月天数: saved.
    typeDay(window, QStringLiteral("30"));
    altKey('s');
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill Where nDay=30")), 1);
    // After Save the day field shows the stored 30.
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("Txt_nDay"))->text(), QStringLiteral("30"));

    // Alt+B from an open cell editor: the menu opens; the cell keeps its figure, not "b".
    QLineEdit* cell = startTypingInCell(grid, 4, 2, QStringLiteral("7"));
    ASSERT_NE(cell, nullptr);
    // Sent straight to the open cell editor. The cell ends as "7" rather than "7b", so the letter
    // was taken as a shortcut and not as text.
    QTest::keyClick(cell, 'b', Qt::AltModifier);
    auto* menu = child<QMenu>(*window, QStringLiteral("PP_Bind"));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(grid->cell(4, 2), QStringLiteral("7"));

    // Alt+Q from 使用单位: the close question (the 7 is unsaved); No closes.
    unit->setFocus();
    dialogs.answerMessage(DialogButton::No);
    altKey('q');
    clinictest::processEvents();
    // The window frees itself when closed, possibly later, so either gone or hidden counts as
    // closed; the delete below does nothing when the pointer is already null.
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("报表还没有保存，要保存吗？\r是：保存后离开；否：放弃修改后离开；取消：不离开。")});
    // The unit stored by the earlier save is still there, and the unsaved 7 was discarded.
    EXPECT_EQ(db().scalar(QStringLiteral("Select sCompany From QBill")).toString(), QStringLiteral("示例人民医院"));
    delete alive.data();
}

TEST_F(EntryTest, EveryCommandTakesTheFigureStillBeingTyped)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    activate(window);
    click(window, "Tbtn_New");
    typeDay(window, QStringLiteral("31"));
    // 1240 typed into 实际占用总床日数 of 内科 (40 beds), the editor still open.
    ASSERT_NE(startTypingInCell(window->grid(), 16, 2, QStringLiteral("1240")), nullptr);
    // Calculate commits the editor first, so it works with the 1240 typed but not yet confirmed.
    click(window, "Tbtn_Calculate");
    EXPECT_EQ(window->grid()->cell(16, 2), QStringLiteral("1240"));
    // 1240 is 40 beds × 31 days, so column 20 reads 1240 / 40 = 31 and column 23 reads 100.
    EXPECT_EQ(window->grid()->cell(20, 2), QStringLiteral("31"));
    EXPECT_EQ(window->grid()->cell(23, 2), QStringLiteral("100"));

    // The same through Alt+S: what is stored is what was typed.
    ASSERT_NE(startTypingInCell(window->grid(), 16, 2, QStringLiteral("620")), nullptr);
    // Saved with the editor still open: 620, half of 1240, is stored in nV15 and gives 50 in nV22.
    altKey('s');
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV15 From QList Where sV1='00001'")).toDouble(), 620);
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV22 From QList Where sV1='00001'")).toDouble(), 50);
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, AnInvalidDayCountIsOneMessageNamingItsCaption)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    activate(window);
    click(window, "Tbtn_New");
    const QStringList before = window->grid()->rowTexts(2);
    typeDay(window, QStringLiteral("abc"));
    dialogs.expectMessage();
    click(window, "Tbtn_Calculate");
    // A day count that is not a number gets one message naming 当月天数, and the grid stays untouched.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("当月天数“abc”不是数字：只能写数字，可带正负号和一个小数点。")});
    EXPECT_EQ(window->grid()->rowTexts(2), before);
    dialogs.answerMessage(DialogButton::No);
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, ANewReportTakesItsPlaceInNumberOrder)
{
    for (const char* id : {"00000001", "00000002"})
        addReport(QString::fromLatin1(id), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                  {{QStringLiteral("00001"), {QString::fromLatin1(id).right(1)}}});
    auto* window = open<statfold::TFrm_InOne>("00001");
    const auto shown = [&] { return window->reports()->value(QStringLiteral("sID")).toString(); };
    ASSERT_EQ(shown(), QStringLiteral("00000001"));
    click(window, "Tbtn_New");
    typeDay(window, QStringLiteral("30"));
    click(window, "Tbtn_Save");
    // The new report is numbered after the highest stored one, 00000002.
    EXPECT_EQ(shown(), QStringLiteral("00000003"));
    // Paging stops at both ends without a message: the third click stays where the second left it.
    for (const char* expected : {"00000002", "00000001", "00000001"}) {
        click(window, "Tbtn_Prior");
        EXPECT_EQ(shown(), QString::fromLatin1(expected));
    }
    for (const char* expected : {"00000002", "00000003", "00000003"}) {
        click(window, "Tbtn_Next");
        EXPECT_EQ(shown(), QString::fromLatin1(expected));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, CalculateOnAnEmptyGridSaysNothing)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    // With no report the grid holds only its two caption rows, and Calculate ends silently.
    ASSERT_EQ(window->grid()->rowCount(), 2);
    click(window, "Tbtn_Calculate");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, FindByNumberAndDelete)
{
    for (const char* id : {"00000003", "00000012"})
        addReport(QString::fromLatin1(id), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                  {{QStringLiteral("00001"), {QString::fromLatin1(id).right(2)}}});
    auto* window = open<statfold::TFrm_InOne>("00001");
    // The window opens on 00000003, whose stored "03" shows as 3.
    EXPECT_EQ(window->grid()->cell(2, 2), QStringLiteral("3"));

    // The typed 12 is padded to the eight-digit number 00000012.
    dialogs.answerInput(QStringLiteral("12"));
    window->N5Click();
    EXPECT_EQ(window->reports()->value(QStringLiteral("sID")).toString(), QStringLiteral("00000012"));
    EXPECT_EQ(window->grid()->cell(2, 2), QStringLiteral("12"));

    dialogs.answerInput(QStringLiteral("99"));
    dialogs.expectMessage();
    window->N5Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("找不到编号[00000099]")});
    // A number that is not found keeps the report that was shown.
    EXPECT_EQ(window->reports()->value(QStringLiteral("sID")).toString(), QStringLiteral("00000012"));

    // Delete: No keeps it and shows its rows again; Yes takes header and rows together.
    dialogs.answerMessage(DialogButton::No);
    click(window, "Tbtn_Delete");
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 2);
    dialogs.answerMessage(DialogButton::Yes);
    click(window, "Tbtn_Delete");
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill Where sID='00000012'")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000012'")), 0);
    // After 00000012 is deleted, the window shows the remaining report again.
    EXPECT_EQ(window->grid()->cell(2, 2), QStringLiteral("3"));
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, OutpatientReportSavesItsTwentyFigures)
{
    auto* window = open<statfold::TFrm_TechnicOne>("00002");
    platform::TextGrid* grid = window->grid();
    // The outpatient grid has one caption row, so section rows start at row 1 with the name in
    // column 1.
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("科室名称"));
    click(window, "Tbtn_New");
    ASSERT_EQ(grid->rowCount(), 1 + 3);
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("内科门诊"));
    // Outpatient sections have no bed counts: column 2 stays empty until Calculate fills it.
    EXPECT_EQ(grid->cell(2, 1), QString());  // no bed counts
    typeIntoCell(grid, 4, 1, QStringLiteral("3"));
    typeIntoCell(grid, 18, 1, QStringLiteral("4"));
    click(window, "Tbtn_Calculate");
    EXPECT_EQ(grid->cell(3, 1), QStringLiteral("3"));
    // Calculate fills columns 3 and 2 with the 3 typed into column 4.
    EXPECT_EQ(grid->cell(2, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->cell(20, 1), QStringLiteral("0.12"));
    click(window, "Tbtn_Save");
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("Select nV19 From QList Where sV1='00005'")).toDouble(), 0.12);
    // The 22 columns end at index 21, stored as nV20, so nV21 is never written and stays NULL.
    EXPECT_TRUE(db().scalar(QStringLiteral("Select nV21 From QList Where sV1='00005'")).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("Select sUseage From QBill")).toString(), QStringLiteral("00002"));

    dialogs.expectPreview();
    click(window, "Tbtn_Print");
    // No pending answer left means the expected preview was shown.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    closeWithoutQuestion(window);
}

TEST_F(EntryTest, ChooserOpensTheWindowOfTheRowsType)
{
    db().exec(QStringLiteral("Insert Into Querys (sID, sName, sReportFile) Values ('00003', '其他', 'x.rmf')"));
    const struct {
        const char* type;
        const char* window;
    } cases[] = {{"00001", "Frm_InOne"}, {"00002", "Frm_TechnicOne"}, {"00003", nullptr}};
    // Each Querys row opens the window of its type; a type without one opens nothing and leaves
    // the chooser open.
    for (const auto& c : cases) {
        QPointer<statfold::TFrm_Hospital> hospital = new statfold::TFrm_Hospital;
        hospital->show();
        hospital->FormActivate();
        hospital->querys()->requery();
        ASSERT_TRUE(hospital->querys()->locate(QStringLiteral("sID"), QString::fromLatin1(c.type)));
        QStringList opened;
        if (c.window)
            dialogs.expectModal(&opened);
        QTest::mouseClick(child<QWidget>(*hospital, QStringLiteral("RzBitBtn1")), Qt::LeftButton);
        EXPECT_EQ(opened, c.window ? QStringList{QString::fromLatin1(c.window)} : QStringList()) << c.type;
        clinictest::processEvents();
        // The chooser closes itself only when it opened a window.
        EXPECT_EQ(hospital.isNull(), c.window != nullptr) << c.type;
        delete hospital.data();
    }
}


TEST_F(EntryTest, SectionRowsAddedThroughThePickerAndRemoved)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    click(window, "Tbtn_New");
    dialogs.pick(QStringLiteral("内科门诊"));
    // The picked section is appended with zero bed counts.
    window->AddSubItem();
    ASSERT_EQ(window->grid()->rowCount(), 7);
    EXPECT_EQ(window->grid()->rowTexts(6).mid(0, 4),
              (QStringList{QStringLiteral("00005"), QStringLiteral("内科门诊"), QStringLiteral("0"), QStringLiteral("0")}));

    // The column-number row stays; a section row goes after Yes.
    window->grid()->setCurrentCell(1, 3);
    // Row 1 holds column numbers, so nothing is removed there; the section row goes only after
    // Yes.
    window->DeleteSubItem();
    window->grid()->setCurrentCell(6, 1);
    dialogs.answerMessage(DialogButton::Yes);
    window->DeleteSubItem();
    EXPECT_EQ(window->grid()->rowCount(), 6);
    // Column 2 of row 1 still shows 0, so the column-number row survived.
    EXPECT_EQ(window->grid()->cell(2, 1), QStringLiteral("0"));
    // The new report is unsaved, so closing asks, and No discards it.
    dialogs.answerMessage(DialogButton::No);
    closeWithoutQuestion(window);
}

namespace {

/// Report A: a ward report of one section whose column 4 holds 1.
struct EntryFaultTest : EntryTest {
    statfold::TFrm_MonthEntry* window = nullptr;

    EntryFaultTest()
    {
        addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                  {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("1")}}});
        window = open<statfold::TFrm_InOne>("00001");
    }
    ~EntryFaultTest() override
    {
        // An answer is queued only when the close will ask for one.
        if (window->hasUnsavedEdits())
            dialogs.answerMessage(DialogButton::No);
        closeWithoutQuestion(window);
    }

    QString shownID() const { return child<QLineEdit>(*window, QStringLiteral("Txt_sID"))->text(); }
    int storedRowsOfA() { return count(QStringLiteral("Select Count(*) From QList Where sID='00000001'")); }
    double storedFigureOfA() { return db().scalar(QStringLiteral("Select nV3 From QList Where sID='00000001'")).toDouble(); }
};

}  // namespace

TEST_F(EntryFaultTest, NoToTheSaveQuestionShowsTheReportThatIsCurrent)
{
    click(window, "Tbtn_New");
    typeIntoCell(window->grid(), 4, 2, QStringLiteral("5"));
    // With a new, unsaved report, finding a number that does not exist asks first: No discards the
    // new report, then the not-found message follows.
    dialogs.answerMessage(DialogButton::No);  // 报表还没有保存，要保存吗？
    dialogs.answerInput(QStringLiteral("99"));
    dialogs.expectMessage();                  // 找不到编号[00000099]
    child<QAction>(*window, QStringLiteral("N5"))->trigger();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("找不到编号[00000099]"));

    // A's header over A's rows, nothing unsaved.
    EXPECT_EQ(shownID(), QStringLiteral("00000001"));
    ASSERT_EQ(window->grid()->rowCount(), 2 + 1);
    EXPECT_EQ(window->grid()->cell(4, 2), QStringLiteral("1"));
    EXPECT_FALSE(window->hasUnsavedEdits());

    // Saving now keeps A as it is.
    click(window, "Tbtn_Save");
    EXPECT_EQ(storedRowsOfA(), 1);
    EXPECT_EQ(storedFigureOfA(), 1);
}

TEST_F(EntryFaultTest, DeletingANewReportDiscardsOnlyIt)
{
    click(window, "Tbtn_New");
    typeIntoCell(window->grid(), 4, 2, QStringLiteral("5"));
    // Deleting a new report after Yes removes only the unsaved one; A stays in the store and on
    // screen.
    dialogs.answerMessage(DialogButton::Yes);  // 该纪录将被永久删除！
    click(window, "Tbtn_Delete");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("该纪录将被永久删除！")});
    // With No as the default, pressing Enter on the question deletes nothing.
    EXPECT_EQ(dialogs.shown().back().defaultButton, DialogButton::No) << "Enter deletes nothing";
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 1);
    EXPECT_EQ(storedRowsOfA(), 1);
    EXPECT_EQ(shownID(), QStringLiteral("00000001"));
    EXPECT_EQ(window->grid()->cell(4, 2), QStringLiteral("1"));
    EXPECT_FALSE(window->hasUnsavedEdits());
}

TEST_F(EntryFaultTest, SaveWithoutADayCountRefuses)
{
    click(window, "Tbtn_New");
    typeIntoCell(window->grid(), 4, 2, QStringLiteral("5"));
    dialogs.expectMessage();
    click(window, "Tbtn_Save");
    // Without a day count Save refuses, keeping the 5 on screen as unsaved and writing no second
    // report.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("先确定天数！\r报表没有保存。")});
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 1);
    EXPECT_TRUE(window->hasUnsavedEdits());
    EXPECT_EQ(window->grid()->cell(4, 2), QStringLiteral("5"));
}

TEST_F(EntryFaultTest, EveryAnswerBeforeMovingOn)
{
    addReport(QStringLiteral("00000002"), QStringLiteral("00001"), QDate(2024, 2, 29), 29,
              {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("2")}}});
    const struct {
        DialogButton answer;
        const char* shownAfter;
        const char* cellAfter;
        double storedA;
    } cases[] = {{DialogButton::Yes, "00000002", "2", 9},
                 {DialogButton::No, "00000002", "2", 1},
                 {DialogButton::Cancel, "00000001", "9", 1}};
    // Each case starts a fresh window with A's nV3 reset to 1. Yes stores the 9 and moves to B,
    // and No moves on without storing. Cancel stays on A with the 9 unsaved.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Closes the previous case's window, discarding any unsaved edits, so the cases do not
        // affect each other.
        if (window->hasUnsavedEdits())
            dialogs.answerMessage(DialogButton::No);
        closeWithoutQuestion(window);
        db().exec(QStringLiteral("Update QList Set nV3 = 1 Where sID='00000001'"));
        window = open<statfold::TFrm_InOne>("00001");
        typeIntoCell(window->grid(), 4, 2, QStringLiteral("9"));
        dialogs.answerMessage(c.answer);
        click(window, "Tbtn_Next");
        EXPECT_EQ(shownID(), QString::fromLatin1(c.shownAfter));
        EXPECT_EQ(window->grid()->cell(4, 2), QString::fromLatin1(c.cellAfter));
        EXPECT_EQ(storedFigureOfA(), c.storedA);
        EXPECT_EQ(window->hasUnsavedEdits(), c.answer == DialogButton::Cancel);
    }
}

TEST_F(EntryTest, TheEntryAndTheQueryWindowPrintTheSamePages)
{
    addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
              {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("6")}},
               {QStringLiteral("00002"), {QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("2")}}});
    const auto pagesOf = [](QObject* window, const char* report) {
        const auto& document = child<platform::report::Report>(*window, QString::fromLatin1(report))->document();
        QList<QStringList> pages;
        for (int p = 0; p < document.pageCount(); ++p)
            pages << document.texts(p);
        return pages;
    };

    // The entry window's Print and the query window's Print over every report must produce the
    // same pages for the same report.
    auto* entry = open<statfold::TFrm_InOne>("00001");
    ASSERT_EQ(entry->reports()->value(QStringLiteral("sID")).toString(), QStringLiteral("00000001"));
    dialogs.expectPreview();
    click(entry, "Tbtn_Print");
    const QList<QStringList> fromEntry = pagesOf(entry, "Rep_Q");
    closeWithoutQuestion(entry);

    QPointer<statfold::TFrm_LookUp> query = new statfold::TFrm_LookUp;
    query->show();
    query->FormActivate();
    // Set directly, so no conditions dialog opens.
    query->lFilterSet = true;  // no conditions: every report
    click(query, "Tbtn_Save");
    dialogs.expectPreview();
    click(query, "Tbtn_Print");
    const QList<QStringList> fromQuery = pagesOf(query, "Rep");
    delete query.data();

    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(fromEntry.isEmpty());
    // The header names the report and the day count the template asks for.
    EXPECT_TRUE(fromEntry[0].join(u'|').contains(QStringLiteral("报表编号：00000001")));
    EXPECT_TRUE(fromEntry[0].join(u'|').contains(QStringLiteral("当月天数：31")));
    // Compared page by page, text by text.
    EXPECT_EQ(fromEntry, fromQuery);
}

// 报表查询 shows every column's caption whole (报表单位 was elided).
TEST_F(EntryTest, TheReportQueryShowsEveryCaptionWhole)
{
    QPointer<statfold::TFrm_LookUp> query = new statfold::TFrm_LookUp;
    query->show();
    query->FormActivate();
    auto* grid = query->findChild<platform::DataGrid*>(QStringLiteral("Cx_QbillView"));
    ASSERT_NE(grid, nullptr);
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        captions << caption;
        // A column narrower than its header's size hint would elide its caption.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << caption.toStdString();
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("报表单位"))) << captions.join(u',').toStdString();
    delete query.data();
}

TEST_F(EntryTest, ThePreviewsDesignButtonChangesAndSavesTheReportsTemplate)
{
    addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
              {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("6")}}});
    // The template path is resolved ignoring case, so the file is found whatever its casing on
    // disk.
    const QString path = platform::report::CaseInsensitivePath::resolve(
        mdi().sBasePath + QStringLiteral("Reports/住院工作月统计表.rmf"));
    // Kept so that the file and its backup can be checked against the bytes from before the design
    // run.
    const QByteArray before = reporttest::fileBytes(path);
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();

    auto* window = open<statfold::TFrm_InOne>("00001");
    reporttest::DesignRun run;
    // The next preview's design button is pressed with these fields placed, and the run records
    // what happened.
    reporttest::designFromNextPreview(
        dialogs, {QStringLiteral("[nday]"), QStringLiteral("[Rdb_QBill.sTitle]"), QStringLiteral("[Rdb_QList.nV49]")},
        run);
    click(window, "Tbtn_Print");
    EXPECT_TRUE(run.designButton);
    EXPECT_TRUE(run.missingFields.isEmpty()) << run.missingFields.join(u'|').toStdString();
    EXPECT_TRUE(run.shownAfter.contains(reporttest::designedText())) << run.shownAfter.join(u'|').toStdString();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The template on disk is checked against the bytes read before the run.
    reporttest::expectDesignedWithBackup(path, before);
    closeWithoutQuestion(window);
}
