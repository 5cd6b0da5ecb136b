#include "EnterKeyFocus.h"
#include "TreeList.h"
#include "Variants.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A window as the prescription window has it: a five-column list, then the
// doctor's editor, Enter moving the focus between editors.
struct TreeListKeysTest : ::testing::Test {
    QWidget window;
    TreeList* list = new TreeList(&window);
    QLineEdit* doctor = new QLineEdit(&window);

    TreeListKeysTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(doctor);
        for (const char* caption : {"药品名称", "剂量", "单位", "用法", "注意事项"}) {
            TreeListColumn column;
            column.caption = QString::fromUtf8(caption);
            list->addColumn(column);
        }
        doctor->setText(QStringLiteral("张医生"));
        EnterKeyFocus::install(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        list->setFocus();
    }

    QWidget* focused() { return QApplication::focusWidget(); }
    // Key by key, each to the control that has the focus then, as typing goes.
    void type(const char* text)
    {
        for (const QChar c : QString::fromUtf8(text))
            QTest::keyClicks(focused(), QString(c));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    QStringList row(int index)
    {
        QStringList cells;
        for (int column = 0; column < list->treeColumnCount(); ++column)
            cells << var::toText(list->value(list->nodeAt(index), column));
        return cells;
    }
    bool focusInList() { return focused() == list || list->isAncestorOf(focused()); }
};

}  // namespace

TEST_F(TreeListKeysTest, TabAndEnterTypeAWholeRowAndStayInTheList)
{
    list->setFocusedNode(list->addTopNode());
    type("X1");
    press(Qt::Key_Tab);
    type("Y2");
    press(Qt::Key_Tab);
    type("Z3");
    press(Qt::Key_Return);  // Enter goes on to the next cell, not to the doctor
    type("W4");
    press(Qt::Key_Enter);
    type("V5");
    press(Qt::Key_Return);  // the last cell of the last row: the focus stays
    EXPECT_EQ(row(0), (QStringList{"X1", "Y2", "Z3", "W4", "V5"}));
    EXPECT_TRUE(focusInList());
    EXPECT_EQ(doctor->text(), QStringLiteral("张医生"));
}

TEST_F(TreeListKeysTest, ArrowsAndShiftTabMoveBetweenCellsAndTypingEditsOnlyThatCell)
{
    list->addTopNode();
    list->setFocusedNode(list->addTopNode());
    type("A");            // row 2, first column
    press(Qt::Key_Up);    // out of the editor, one row up
    type("B");
    press(Qt::Key_Escape);  // drops the edit of B
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    type("C");
    press(Qt::Key_Tab);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    type("D");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    type("E");
    press(Qt::Key_Down);  // no row below: the cell is kept, the focus stays
    EXPECT_EQ(row(0), (QStringList{"", "", "C", "", ""}));
    EXPECT_EQ(row(1), (QStringList{"E", "D", "", "", ""}));
    EXPECT_TRUE(focusInList());
}

TEST_F(TreeListKeysTest, TabPastTheEndsLeavesTheList)
{
    list->setFocusedNode(list->addTopNode());
    press(Qt::Key_Backtab, Qt::ShiftModifier);  // before the first cell
    EXPECT_FALSE(focusInList());

    list->setFocus();
    list->setCurrentItem(list->nodeAt(0), 4);
    type("V5");
    press(Qt::Key_Tab);  // after the last cell, from inside its editor
    EXPECT_EQ(focused(), doctor);
    EXPECT_EQ(row(0).last(), QStringLiteral("V5"));
    EXPECT_EQ(doctor->text(), QStringLiteral("张医生"));
}
