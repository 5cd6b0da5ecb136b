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

    datetyping::MakeEditor boundEditor();
    datetyping::MakeEditor unboundEditor();
};

std::optional<QDate> shownDate(const DateEdit& editor)
{
    return editor.isEmpty() ? std::nullopt : std::optional<QDate>(editor.date());
}

}  // namespace

datetyping::MakeEditor DateTypingTest::boundEditor()
{
    return [this](QWidget& window, const std::optional<QDate>& start) {
        showRecord(start);
        auto* editor = new DbDateEdit(&window);
        editor->bind(&items, QStringLiteral("dDate"));
        return datetyping::Editor{editor, [this] { return recordDate(); }};
    };
}

datetyping::MakeEditor DateTypingTest::unboundEditor()
{
    return [](QWidget& window, const std::optional<QDate>& start) {
        auto* editor = new DateEdit(&window);
        if (start)
            editor->setDate(*start);
        else
            editor->setEmpty();
        return datetyping::Editor{editor, [editor] { return shownDate(*editor); }};
    };
}

TEST_F(DateTypingTest, BoundEditorTakesEveryFormFromEveryStart)
{
    ASSERT_EQ(items.value(QStringLiteral("dDate")).toDateTime().date(), datetyping::startDate());
    datetyping::runTable(dialogs, boundEditor());
}

TEST_F(DateTypingTest, UnboundEditorTakesEveryFormFromEveryStart)
{
    datetyping::runTable(dialogs, unboundEditor());
}

TEST_F(DateTypingTest, PartDeletedWithBackspaceAndTheRestTyped)
{
    datetyping::runPartsTyped(dialogs, boundEditor());
    datetyping::runPartsTyped(dialogs, unboundEditor());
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
            datetyping::Editor editor;
            const auto window = datetyping::place(boundEditor(), datetyping::startDate(), editor);
            ASSERT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), held);

            datetyping::begin(*editor.widget, datetyping::Start::TabIn, window->before, window->after);
            ASSERT_EQ(QApplication::focusWidget(), editor.widget);
            dialogs.clearLog();
            if (how != Commit::Close)
                dialogs.expectMessage();
            datetyping::typeKeys(QApplication::focusWidget(), QString::fromLatin1(keys));
            datetyping::commit(how, window->after, &window->widget);

            EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), held);
            items.checkBrowseMode();
            EXPECT_EQ(stored(QStringLiteral("dDate"), QStringLiteral("00001")).toString(),
                      QStringLiteral("2024-03-01 08:30:00"));
            if (HasFailure())
                return;
        }
    }
}

// An editor that keeps the time of day: a date typed alone keeps the time
// held, a date with a time takes that time; Shift for ":" ends no typing.
TEST_F(DateTypingTest, TimeKeptEditorTakesATypedTimeAndKeepsTheHeldOne)
{
    const QDateTime held(QDate(2024, 3, 1), QTime(8, 30));
    struct Case {
        const char* keys;
        QDateTime stored;
    };
    const Case cases[] = {
        {"2025-07-20", QDateTime(QDate(2025, 7, 20), QTime(8, 30))},
        {"2025/7/5 9:15", QDateTime(QDate(2025, 7, 5), QTime(9, 15))},
        {"2025-07-20 25:00", held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        datetyping::Editor editor;
        const auto window = datetyping::place(
            [this](QWidget& w, const std::optional<QDate>& start) {
                datetyping::Editor made = boundEditor()(w, start);
                auto* date = static_cast<DbDateEdit*>(made.widget);
                date->setTimeKept(true);
                date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                return made;
            },
            datetyping::startDate(), editor);
        datetyping::begin(*editor.widget, datetyping::Start::SelectAll, window->before, window->after);
        dialogs.clearLog();
        const bool refused = c.stored == held;
        if (refused)
            dialogs.expectMessage();
        for (const char ch : std::string(c.keys)) {
            if (ch == ':')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), ch);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), c.stored);
        EXPECT_EQ(dialogs.messages().size(), refused ? 1 : 0) << dialogs.messages().join(u'|').toStdString();
    }
}
