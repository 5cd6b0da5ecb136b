#include "DateTypingTable.h"
#include "WidgetTestSupport.h"

#include "DbDateEdit.h"
#include "Variants.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

struct DateTypingTest : WidgetTest {
    /// Items' first record holds the table's start date, the second none.
    void showRecord(const std::optional<QDate>& start)
    {
        if (items.state() != DatasetState::Browse)
            items.cancel();
        items.first();
        if (!start)
            items.next();
    }

    std::optional<QDate> recordDate() const
    {
        const QVariant value = items.value(QStringLiteral("dDate"));
        return var::isNullOrEmpty(value) ? std::nullopt : std::optional<QDate>(value.toDateTime().date());
    }
};

std::optional<QDate> shownDate(const DbDateEdit& editor)
{
    return editor.isEmpty() ? std::nullopt : std::optional<QDate>(editor.date());
}

}  // namespace

TEST_F(DateTypingTest, BoundEditorTakesTypedDatesAndRefusesImpossibleOnes)
{
    ASSERT_EQ(items.value(QStringLiteral("dDate")).toDateTime().date(), datetyping::startDate());
    datetyping::runTable(dialogs, [this](QWidget& window, const std::optional<QDate>& start) {
        showRecord(start);
        auto* editor = new DbDateEdit(&window);
        editor->bind(&items, QStringLiteral("dDate"));
        return datetyping::Editor{editor, [this] { return recordDate(); }};
    });
}

TEST_F(DateTypingTest, UnboundEditorTakesTypedDatesAndRefusesImpossibleOnes)
{
    datetyping::runTable(dialogs, [](QWidget& window, const std::optional<QDate>& start) {
        auto* editor = new DbDateEdit(&window);
        if (start)
            editor->setDate(*start);
        else
            editor->setEmpty();
        return datetyping::Editor{editor, [editor] { return shownDate(*editor); }};
    });
}

// A refused date leaves the stored date-time as it was, its time included,
// however the editor is left, and a save afterwards stores it unchanged.
TEST_F(DateTypingTest, RefusedDateLeavesTheStoredTime)
{
    using datetyping::Commit;
    const QDateTime held(QDate(2024, 3, 1), QTime(8, 30));
    for (const char* keys : {"2026-02-30", "2026-04-31", "1899-07-20"}) {
        for (Commit how : {Commit::Enter, Commit::Tab, Commit::ClickAway, Commit::Close}) {
            SCOPED_TRACE(std::string(keys) + " left by " + datetyping::commitName(how));
            showRecord(datetyping::startDate());
            datetyping::Window window;
            auto* editor = new DbDateEdit(&window.widget);
            editor->bind(&items, QStringLiteral("dDate"));
            auto* layout = new QVBoxLayout(&window.widget);
            layout->addWidget(window.before);
            layout->addWidget(editor);
            layout->addWidget(window.after);
            QWidget::setTabOrder(window.before, editor);
            QWidget::setTabOrder(editor, window.after);
            EnterKeyFocus::install(&window.widget);
            window.widget.show();
            window.widget.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window.widget));
            ASSERT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), held);

            datetyping::enter(window, *editor, datetyping::Entry::Tab);
            ASSERT_EQ(QApplication::focusWidget(), editor);
            dialogs.clearLog();
            if (how != Commit::Close)
                dialogs.expectMessage();
            datetyping::typeKeys(QApplication::focusWidget(), QString::fromLatin1(keys));
            datetyping::commit(window, how);

            EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), held);
            items.checkBrowseMode();
            EXPECT_EQ(stored(QStringLiteral("dDate"), QStringLiteral("00001")).toString(),
                      QStringLiteral("2024-03-01 08:30:00"));
            if (HasFailure())
                return;
        }
    }
}
