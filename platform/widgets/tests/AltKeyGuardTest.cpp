/*
 * Checks the Alt key guard on a window holding a line editor, a plain text editor and a one-column
 * tree list with a focused node. The guard is installed twice and must exist only once. Alt+Q must
 * leave each control unchanged, while Alt+S still triggers the window's save action. Unmodified
 * and shifted letters must still type.
 */
#include "AltKeyGuard.h"
#include "TreeList.h"
#include "Variants.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;

// An Alt+letter that is no command types nothing, in any control that takes
// text; the window's own Alt commands still run from inside an editor.
TEST(AltKeyGuard, AnAltLetterThatIsNoCommandTypesNothing)
{
    AltKeyGuard::install();
    AltKeyGuard::install();  // a second call adds nothing
    // The guard is looked up as a direct child of the application, so this count shows whether the
    // second install added another.
    EXPECT_EQ(qApp->findChildren<AltKeyGuard*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    QWidget window;
    auto* name = new QLineEdit(QStringLiteral("示例人民医院"), &window);
    auto* memo = new QPlainTextEdit(QStringLiteral("备注"), &window);
    auto* list = new TreeList(&window);
    TreeListColumn column;
    column.caption = QStringLiteral("药品名称");
    list->addColumn(column);
    list->setFocusedNode(list->addTopNode());
    auto* save = new QAction(QStringLiteral("&S保存"), &window);
    save->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    window.addAction(save);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{name, memo, list})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    // Focus and window shortcuts need an active window, so the test stops here if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy saved(save, &QAction::triggered);

    name->setFocus();
    // With all the text selected, any typed letter would replace it, so unchanged text shows that
    // nothing was typed.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(name->text(), QStringLiteral("示例人民医院"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("备注"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Q, Qt::AltModifier);
    // If Alt+Q had started an edit, the focus would have moved from the list into a cell editor.
    EXPECT_EQ(window.focusWidget(), list) << "no cell editor was opened";
    EXPECT_EQ(var::toText(list->value(list->nodeAt(0), 0)), QString());

    name->setFocus();
    QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);  // a command: still runs
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("示例人民医院"));

    name->setText(QStringLiteral("ab"));
    // Moves the cursor to the end without selecting, so the typed keys are appended to "ab".
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("cD"));  // plain and shifted letters still type
    EXPECT_EQ(name->text(), QStringLiteral("abcD"));
}
