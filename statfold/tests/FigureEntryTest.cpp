// What a clerk may type into a figure cell: a count takes whole numbers of
// 0 or more, a rate or average numbers of 0 or more; anything else is
// refused with one message naming section and column, and changes nothing,
// however the cell is left. The saved totals then add up.
#include "StatfoldFixture.h"

#include "Connection.h"
#include "ModalMessages.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "TFrm_InOne.h"
#include "TFrm_TechnicOne.h"
#include "TextGrid.h"
#include "TypedKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace stattest;

namespace {

enum class Commit { Enter, Tab, ClickAway, Save };

const char* name(Commit commit)
{
    static const char* names[] = {"Enter", "Tab", "click away", "Alt+S"};
    return names[int(commit)];
}

/// A stored report of one section of the window's type; the column typed
/// into starts at 3, and so do the totals over it.
struct FigureEntryTest : EntryTest {
    statfold::TFrm_MonthEntry* window = nullptr;

    template <typename Window>
    void openReport(const char* type, const QStringList& cells)
    {
        db().exec(QStringLiteral("Delete From QList"));
        db().exec(QStringLiteral("Delete From QBill"));
        addReport(QStringLiteral("00000001"), QString::fromLatin1(type), QDate(2024, 11, 30), 30,
                  {{QStringLiteral("00001"), cells}});
        db().exec(QStringLiteral("Update QList Set sV2='内科'"));
        window = open<Window>(type);
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }

    void closeReport()
    {
        if (window->hasUnsavedEdits())
            dialogs.answerMessage(platform::DialogButton::No);
        closeWithoutQuestion(window);
        window = nullptr;
    }

    /// Opens the cell's editor with F2, types into it and leaves it as `commit` says.
    void typeAndLeave(int column, const QString& text, Commit commit)
    {
        platform::TextGrid* grid = window->grid();
        const int row = grid->fixedRows();
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        clinictest::typeKeys(line, text);
        switch (commit) {
        case Commit::Enter:
            QTest::keyClick(line, Qt::Key_Return);
            break;
        case Commit::Tab:
            QTest::keyClick(line, Qt::Key_Tab);
            break;
        case Commit::ClickAway: {
            const QRect left = grid->visualRect(grid->model()->index(row, column - 1));
            ASSERT_TRUE(grid->viewport()->rect().contains(left.center()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, left.center());
            break;
        }
        case Commit::Save:
            QTest::keyClick(line, 's', Qt::AltModifier);
            break;
        }
        clinictest::processEvents();
    }

    double stored(int column)
    {
        return db().scalar(QStringLiteral("Select nV%1 From QList Where sID='00000001'").arg(column - 1)).toDouble();
    }
};

struct Input {
    const char* typed;
    const char* cell;  ///< what the cell holds after; nullptr: refused, the cell keeps "3"
};

const Input kInputs[] = {
    {"25", "25"}, {"30.5", nullptr}, {"1e2", nullptr}, {"45.", nullptr}, {"-5", nullptr},
    {"３０", "30"}, {"abc", nullptr}, {"", ""},
};

}  // namespace

TEST_F(FigureEntryTest, WardCountsTakeWholeNumbersHoweverTheCellIsLeft)
{
    // 内科: 治愈数 (column 9) 3, so 合计 (8) and 出院合计 (7) are 3 as well.
    const QStringList cells{QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")};
    for (const Commit commit : {Commit::Enter, Commit::Tab, Commit::ClickAway, Commit::Save}) {
        for (const Input& input : kInputs) {
            SCOPED_TRACE(std::string(name(commit)) + " \"" + input.typed + "\"");
            openReport<statfold::TFrm_InOne>("00001", cells);
            if (!input.cell)
                dialogs.expectMessage();
            typeAndLeave(9, QString::fromUtf8(input.typed), commit);
            const QString cell = input.cell ? QString::fromUtf8(input.cell) : QStringLiteral("3");
            if (input.cell) {
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            } else {
                ASSERT_EQ(dialogs.messages().size(), 1);
                EXPECT_EQ(dialogs.messages()[0],
                          QStringLiteral("科室[内科]的“治愈数”须是不小于 0 的整数，现为“%1”。").arg(QString::fromUtf8(input.typed)));
            }
            EXPECT_EQ(window->grid()->cell(9, 2), cell);
            dialogs.clearLog();
            if (commit != Commit::Save || !input.cell)
                EntryTest::click(window, "Tbtn_Save");
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            const double figure = cell.toDouble();
            EXPECT_EQ(stored(9), figure);
            EXPECT_EQ(stored(8), figure);  // 合计
            EXPECT_EQ(stored(7), figure);  // 出院合计
            closeReport();
            dialogs.clearLog();
        }
    }
}

TEST_F(FigureEntryTest, ARefusalAnsweredInARealMessageBoxLeavesTheCellToCorrect)
{
    // The message box runs its own event loop and takes the focus; Enter then
    // must not move on from an editor that is gone.
    const QStringList cells{QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")};
    // The focus is back on the refused cell, so the figure typed next goes
    // there, never into 报表日期 or the next cell.
    for (const auto how : {clinictest::ModalMessages::Answer::EnterKey, clinictest::ModalMessages::Answer::Click}) {
        for (const Commit commit : {Commit::Enter, Commit::Tab}) {
            SCOPED_TRACE(name(commit));
            openReport<statfold::TFrm_InOne>("00001", cells);
            {
                clinictest::ModalMessages modal(how);
                modal.expectMessage();
                typeAndLeave(9, QStringLiteral("."), commit);
                EXPECT_EQ(modal.messages().size(), 1);
                EXPECT_EQ(window->grid()->cell(9, 2), QStringLiteral("3"));
            }
            window->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
            clinictest::processEvents();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), QStringLiteral("Adv"));
            EXPECT_EQ(window->grid()->currentIndex(), window->grid()->model()->index(2, 9));
            QTest::keyClicks(focus, QStringLiteral("5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            clinictest::processEvents();
            EXPECT_EQ(window->grid()->cell(9, 2), QStringLiteral("5"));
            EntryTest::click(window, "Tbtn_Save");
            EXPECT_EQ(stored(9), 5.0);
            closeReport();
            dialogs.clearLog();
        }
    }
}

TEST_F(FigureEntryTest, RatesTakeDecimalsAndTheOutpatientCountsAreWhole)
{
    const struct {
        bool ward;
        int column;
        const char* typed;
        const char* cell;     ///< the cell after
        const char* message;  ///< nullptr: taken
    } cases[] = {
        {true, 41, "2.5", "2.5", nullptr},
        {true, 41, "１．５", "1.5", nullptr},
        {true, 41, "1e2", "3", "科室[内科]的“术前占床平均天数”须是不小于 0 的数（可带小数，如 12.5），现为“1e2”。"},
        {true, 41, "-0.5", "3", "科室[内科]的“术前占床平均天数”须是不小于 0 的数（可带小数，如 12.5），现为“-0.5”。"},
        {false, 4, "12", "12", nullptr},
        {false, 4, "30.5", "3", "科室[内科]的“初复数”须是不小于 0 的整数，现为“30.5”。"},
        {false, 21, "7.25", "7.25", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.typed);
        const QStringList cells(c.ward ? 49 : 20, QStringLiteral("3"));
        if (c.ward)
            openReport<statfold::TFrm_InOne>("00001", cells);
        else
            openReport<statfold::TFrm_TechnicOne>("00002", cells);
        if (c.message)
            dialogs.expectMessage();
        typeAndLeave(c.column, QString::fromUtf8(c.typed), Commit::Enter);
        const QString expected = QString::fromLatin1(c.cell);
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(window->grid()->cell(c.column, window->grid()->fixedRows()), expected);
        dialogs.clearLog();
        EntryTest::click(window, "Tbtn_Save");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stored(c.column), expected.toDouble());
        if (!c.ward) {  // 小计 adds the whole counts
            EXPECT_EQ(stored(3), stored(4) + 3 * 4);
        }
        closeReport();
        dialogs.clearLog();
    }
}
