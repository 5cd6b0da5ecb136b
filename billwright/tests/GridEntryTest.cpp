// Typing into the editable grids of the billing program, key by key on the
// focused widget, with real modal message boxes answered as the clerk
// answers them: the bill's line grid, the drug window's sale price and the
// category window's counter.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "BillMoney.h"
#include "BillSession.h"
#include "ButtonEdit.h"
#include "DataGrid.h"
#include "DatasetModel.h"
#include "GridFooter.h"
#include "ModalMessages.h"
#include "TFrm_CBill.h"
#include "TFrm_FitType.h"
#include "TFrm_PayBill.h"
#include "TFrm_Fittings.h"
#include "Variants.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using billwright::TFrm_Bill;
using clinictest::ModalMessages;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");

enum class Grid { BillLines, DrugPrice, CategoryCounter };

struct EntryCase {
    Grid grid;
    const char* field;
    ModalMessages::Answer answer;
};

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Key by key to the widget that has the focus then; a full-width character
// comes as the text of a key press.
void type(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(focused(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

struct GridEntryTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        inst.addBill(kFirst, billwright::kOutpatientBill, 12.5);
        inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1,
                     1);
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    /// The window of the grid, opened, and its grid with the field's cell of
    /// the first row current and focused.
    platform::DataGrid* openGrid(Grid kind, const char* field, QWidget** window)
    {
        QWidget* w = nullptr;
        switch (kind) {
        case Grid::BillLines: w = open<billwright::TFrm_CBill>(); break;
        case Grid::DrugPrice: w = open<masterdata::TFrm_Fittings>(); break;
        case Grid::CategoryCounter: w = open<masterdata::TFrm_FitType>(); break;
        }
        *window = w;
        auto* grid = kind == Grid::BillLines ? static_cast<TFrm_Bill*>(w)->GridView
                                             : w->findChild<platform::DataGrid*>(QStringLiteral("DGrid_M"));
        if (!grid)
            return nullptr;
        const int column = grid->columnOfField(QString::fromLatin1(field));
        if (column < 0 || grid->datasetModel()->rowCount() == 0)
            return nullptr;
        grid->setFocus();
        grid->setCurrentIndex(grid->datasetModel()->index(0, column));
        return grid;
    }

    static QVariant cell(platform::DataGrid* grid, const char* field)
    {
        platform::Dataset* ds = grid->dataset();
        return ds->valueAt(0, ds->fieldIndex(QString::fromLatin1(field)));
    }

    /// Leaves the window without saving.
    static void discard(QWidget* window, Grid kind, platform::DataGrid* grid)
    {
        if (kind == Grid::BillLines)
            static_cast<TFrm_Bill*>(window)->session().discardChanges();
        else
            grid->dataset()->cancel();
        EXPECT_TRUE(closeWindow(window));
    }
};

// A text the cell refuses, Enter, the message answered with Enter or with a
// click on 确定: no crash, the editor still open with the text, the record
// as it was; Escape drops the text. A full-width number is then taken.
TEST_F(GridEntryTest, ARefusedNumberKeepsTheCellEditorOpenInEveryGrid)
{
    using Answer = ModalMessages::Answer;
    const EntryCase cases[] = {
        {Grid::BillLines, "nCount", Answer::EnterKey}, {Grid::BillLines, "nPrice", Answer::Click},
        {Grid::BillLines, "nRate", Answer::EnterKey},  {Grid::BillLines, "nMoney", Answer::Click},
        {Grid::DrugPrice, "nPrice", Answer::EnterKey}, {Grid::DrugPrice, "nPrice", Answer::Click},
        {Grid::CategoryCounter, "nIndex", Answer::EnterKey}, {Grid::CategoryCounter, "nIndex", Answer::Click},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.answer == Answer::EnterKey ? " answered by Enter" : " answered by a click"));
        ModalMessages messages(c.answer);
        QWidget* window = nullptr;
        platform::DataGrid* grid = openGrid(c.grid, c.field, &window);
        ASSERT_NE(grid, nullptr);
        const QVariant before = cell(grid, c.field);

        messages.expectMessage();
        type(QStringLiteral("x"));
        QTest::keyClick(focused(), Qt::Key_Return);

        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_TRUE(messages.messages().first().contains(QStringLiteral("“x”")));
        auto* editor = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "the cell editor closed";
        EXPECT_EQ(editor->text(), QStringLiteral("x"));
        EXPECT_TRUE(platform::var::equals(cell(grid, c.field), before));
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(focused(), grid);
        EXPECT_TRUE(platform::var::equals(cell(grid, c.field), before));

        grid->setCurrentIndex(grid->datasetModel()->index(0, grid->columnOfField(QString::fromLatin1(c.field))));
        type(QStringLiteral("３"));
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(focused(), grid);  // Enter stays in the grid
        if (QLatin1String(c.field) != QLatin1String("nMoney")) {  // the line's money is worked out, not typed
            EXPECT_DOUBLE_EQ(platform::var::toDouble(cell(grid, c.field)), 3);
        }
        EXPECT_EQ(messages.messages().size(), 1);
        discard(window, c.grid, grid);
    }
}

// Enter in a line's cell commits it and goes on to the next cell of the
// grid; the line's money and the footer's sums show the new count at once.
TEST_F(GridEntryTest, EnterInTheBillsLineGridStaysThereAndUpdatesTheMoney)
{
    QWidget* window = nullptr;
    platform::DataGrid* grid = openGrid(Grid::BillLines, "nCount", &window);
    ASSERT_NE(grid, nullptr);
    const int countColumn = grid->columnOfField(QStringLiteral("nCount"));
    type(QStringLiteral("3"));
    QTest::keyClick(focused(), Qt::Key_Return);

    EXPECT_EQ(focused(), grid);
    EXPECT_GT(grid->currentIndex().column(), countColumn);
    EXPECT_DOUBLE_EQ(platform::var::toDouble(cell(grid, "nMoney")), 37.5);
    EXPECT_EQ(grid->datasetModel()->index(0, grid->columnOfField(QStringLiteral("nMoney"))).data().toString(),
              QStringLiteral("37.5"));
    EXPECT_EQ(grid->footer()->text(QStringLiteral("nMoney")), QStringLiteral("37.50"));
    EXPECT_EQ(grid->footer()->text(QStringLiteral("nCount")), QStringLiteral("3.00"));
    discard(window, Grid::BillLines, grid);
}

// Committing a typed count sums the bill's lines once: not when a cell's
// editor opens, once when the line is written, with the bill row taking that
// total; the stored total is then the lines' money.
TEST_F(GridEntryTest, ACommittedCountSumsTheLinesOnce)
{
    inst.addLine(kFirst, billwright::kServiceLine, QStringLiteral("JC0000000001"), QStringLiteral("血常规"), 10, 2, 1);
    inst.exec(QStringLiteral("Update CBill Set nMoney=32.5"));
    QWidget* window = nullptr;
    platform::DataGrid* grid = openGrid(Grid::BillLines, "nCount", &window);
    ASSERT_NE(grid, nullptr);
    const billwright::BillSession& session = static_cast<TFrm_Bill*>(window)->session();
    const long long before = session.linesSummed();

    type(QStringLiteral("3"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(session.linesSummed(), before) << "an editor opening or a cell commit sums nothing";
    QTest::keyClick(focused(), Qt::Key_Down);  // on to the next line: this one is written

    EXPECT_EQ(session.linesSummed(), before + 1);
    EXPECT_EQ(grid->dataset()->state(), platform::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nCount From CList Where sName='阿莫西林'")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 3 * 12.5 + 2 * 10);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(),
                     inst.scalar(QStringLiteral("Select Sum(nMoney) From CList")).toDouble());
    EXPECT_TRUE(closeWindow(window));
}

// A count still in its cell editor when the window closes is in the record
// the close question asks about: every answer does what it says.
TEST_F(GridEntryTest, ClosingTheBillWithACellBeingTypedAsksAboutIt)
{
    using platform::DialogButton;
    for (DialogButton answer : {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}) {
        SCOPED_TRACE(int(answer));
        inst.exec(QStringLiteral("Update CList Set nCount=1"));
        QWidget* window = nullptr;
        platform::DataGrid* grid = openGrid(Grid::BillLines, "nCount", &window);
        ASSERT_NE(grid, nullptr);
        type(QStringLiteral("4"));
        ASSERT_TRUE(qobject_cast<QLineEdit*>(focused()));
        dialogs.answerMessage(answer);

        const bool closed = closeWindow(window);

        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("还没有保存")));
        dialogs.clearLog();
        EXPECT_EQ(closed, answer != DialogButton::Cancel);
        EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nCount From CList")).toDouble(),
                         answer == DialogButton::Yes ? 4 : 1);
        if (!closed) {
            EXPECT_DOUBLE_EQ(platform::var::toDouble(cell(grid, "nCount")), 4);
            discard(window, Grid::BillLines, grid);
        }
    }
}

// Ins on a line's cell editor in either bill window commits the cell and
// starts a new line with its bill's number: blanks typed into the cell
// never make a line without it. A text the cell refuses stops the Ins.
TEST_F(GridEntryTest, InsertOnACellEditorNeverStoresALineWithoutItsBillNumber)
{
    const QString discharge = QStringLiteral("JS_00001_0000000001");
    inst.addBill(discharge, billwright::kDischargeBill, 12.5);
    inst.addLine(discharge, billwright::kServiceLine, QStringLiteral("FW0000000001"), QStringLiteral("血常规"), 12.5, 1,
                 1);
    for (const bool outpatient : {true, false}) {
        SCOPED_TRACE(outpatient ? "门诊收费" : "住院收费");
        const QString number = outpatient ? kFirst : discharge;
        TFrm_Bill* w = outpatient ? static_cast<TFrm_Bill*>(open<billwright::TFrm_CBill>())
                                  : static_cast<TFrm_Bill*>(open<billwright::TFrm_PayBill>());
        platform::DataGrid* grid = w->GridView;
        ASSERT_EQ(grid->datasetModel()->rowCount(), 1);
        grid->setFocus();

        // A count the cell refuses: Ins says why, keeps the text and inserts nothing.
        grid->setCurrentIndex(grid->datasetModel()->index(0, grid->columnOfField(QStringLiteral("nCount"))));
        QTest::keyClicks(focused(), QStringLiteral("x"));
        dialogs.expectMessage();
        QTest::keyClick(focused(), Qt::Key_Insert);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("“x”")));
        dialogs.clearLog();
        auto* refused = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(refused && grid->isAncestorOf(refused)) << "the cell editor closed";
        EXPECT_EQ(refused->text(), QStringLiteral("x"));
        EXPECT_EQ(w->Qry_List->recordCount(), 1);
        QTest::keyClick(refused, Qt::Key_Escape);

        const QRect cellRect = grid->visualRect(grid->datasetModel()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect.center());
        auto* editor = qobject_cast<platform::ButtonEdit*>(focused());
        ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "no cell editor opened";

        QTest::keyClicks(editor, QStringLiteral("  "));
        QTest::keyClick(focused(), Qt::Key_Insert);
        QApplication::processEvents();

        // The new line is the one being typed, with its bill's number.
        platform::Dataset* lines = w->Qry_List;
        EXPECT_EQ(lines->state(), platform::DatasetState::Insert);
        EXPECT_EQ(lines->recordCount(), 2);
        EXPECT_EQ(platform::var::toText(lines->value(QStringLiteral("sID"))), number);
        EXPECT_EQ(grid->currentIndex().row(), lines->recNo());
        QTest::keyClick(focused(), Qt::Key_Escape);
        w->session().discardChanges();
        ASSERT_TRUE(closeWindow(w));

        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where Coalesce(Trim(sID),'')=''")), 0);
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:sID"), {{QStringLiteral("sID"), number}}),
                  1);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
        dialogs.clearLog();
    }
}
