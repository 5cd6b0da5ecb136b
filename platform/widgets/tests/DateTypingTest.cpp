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
