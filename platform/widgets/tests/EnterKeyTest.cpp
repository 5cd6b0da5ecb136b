#include "WidgetTestSupport.h"

#include "EnterKeyFocus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

namespace {

struct EnterKeyTest : ::testing::Test {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* disabled = new QLineEdit(&window);
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    QLineEdit* last = new QLineEdit(&window);

    EnterKeyTest()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{first, disabled, memo, last})
            layout->addWidget(w);
        disabled->setEnabled(false);
        EnterKeyFocus::install(&window);
        window.show();
        first->setFocus();
    }
};

}  // namespace

TEST_F(EnterKeyTest, EnterReachesTheControlThenMovesTheFocus)
{
    QSignalSpy returned(first, &QLineEdit::returnPressed);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);  // the line edit saw the key
    EXPECT_EQ(window.focusWidget(), memo);  // the disabled editor is skipped

    memo->setPlainText(QStringLiteral("a"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Enter);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a"));  // the Enter that moves on breaks no line
    EXPECT_EQ(window.focusWidget(), last);

    QTest::keyClick(last, Qt::Key_Return);  // wraps around to the first control
    EXPECT_EQ(window.focusWidget(), first);
}

TEST_F(EnterKeyTest, OtherKeysAndOtherWindowsAreLeftAlone)
{
    QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_EQ(window.focusWidget(), first);
    EXPECT_EQ(first->text(), QStringLiteral("a"));

    QWidget other;
    auto* a = new QLineEdit(&other);
    auto* b = new QLineEdit(&other);
    other.show();
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(other.focusWidget(), a);
    Q_UNUSED(b);
}
