// Dates typed as text, into a bound line editor and into a grid cell: every
// form the date editor takes is stored, and what cannot be a date in
// 1900-2099 is named in a message and not stored. Typed key by key into the
// focused editor, left with Enter.
#include "WidgetTestSupport.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "DateTypingTable.h"
#include "DbLineEdit.h"
#include "EnterKeyFocus.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace platform;

namespace {

// The two editor kinds that every text in kTexts goes through.
enum class Editor { LineEdit, GridCell };

struct DateText {
    const char* name;
    const char* typed;
    std::optional<QDateTime> stored;  // none: refused
};

const QDate kTyped(2025, 7, 20);
const QDateTime kHeld(QDate(2024, 3, 1), QTime(8, 30));  // Items' first date

// Each row gives a test-name suffix, the typed text and the expected stored value. A date typed
// without a time is stored at midnight. A row with nullopt must raise a message and leave kHeld in
// place.
const DateText kTexts[] = {
    {"Dash", "2025-07-20", QDateTime(kTyped, QTime(0, 0))},
    {"Slash", "2025/07/20", QDateTime(kTyped, QTime(0, 0))},
    {"Point", "2025.07.20", QDateTime(kTyped, QTime(0, 0))},
    {"Packed", "20250720", QDateTime(kTyped, QTime(0, 0))},
    {"ShortSections", "2025-7-5", QDateTime(QDate(2025, 7, 5), QTime(0, 0))},
    {"FullWidth", "２０２５－０７－２０", QDateTime(kTyped, QTime(0, 0))},
    {"FullWidthSlash", "２０２５／０７／２０", QDateTime(kTyped, QTime(0, 0))},
    {"WithTime", "2025/07/20 08:30", QDateTime(kTyped, QTime(8, 30))},
    {"ImpossibleDay", "2026-02-30", std::nullopt},
    {"NoLeapDay", "2025-02-29", std::nullopt},
    {"DayAfterAShortMonth", "2026-04-31", std::nullopt},
    {"ImpossibleMonth", "20251320", std::nullopt},
    {"BeforeTheRange", "1899-12-31", std::nullopt},
    {"AfterTheRange", "2100-01-01", std::nullopt},
    {"MixedSeparators", "2025-07/20", std::nullopt},
    {"HalfTyped", "2025-07", std::nullopt},
};

struct Case {
    Editor editor;
    DateText text;
};

// Every text in every editor kind: 2 × 16 = 32 cases.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (Editor e : {Editor::LineEdit, Editor::GridCell})
        for (const DateText& t : kTexts)
            cases.push_back({e, t});
    return cases;
}

// Produces names such as "GridCellFullWidth", which are unique because each row name is unique.
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.editor == Editor::LineEdit ? "LineEdit" : "GridCell") + info.param.text.name;
}

// Builds a fresh window for each case: the line editor bound to dDate, a grid showing items with
// one dDate column, and a plain line editor after them that Enter can move the focus to.
struct DateTextTableTest : widgettest::WidgetTest, ::testing::WithParamInterface<Case> {
    QWidget window;
    DbLineEdit* date = new DbLineEdit(&window);
    DataGrid* grid = new DataGrid(&window);
    QLineEdit* after = new QLineEdit(&window);

    DateTextTableTest()
    {
        // The field's label is set so that the message check can require "日期" to appear in the
        // refusal.
        items.field(items.fieldIndex(QStringLiteral("dDate"))).displayLabel = QStringLiteral("日期");
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(date);
        layout->addWidget(grid);
        layout->addWidget(after);
        date->bind(&items, QStringLiteral("dDate"));
        grid->setDataset(&items);
        GridColumn column;
        column.fieldName = QStringLiteral("dDate");
        grid->setColumns({column});
        EnterKeyFocus::install(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The widget is looked up again after every key because the grid's cell editor is a separate
    // widget that appears only after F2.
    static QWidget* focused() { return QApplication::focusWidget(); }
};

}  // namespace

TEST_P(DateTextTableTest, TypedDateIsStoredOrRefusedWithAMessage)
{
    const Case& c = GetParam();
    const QString typed = QString::fromUtf8(c.text.typed);
    if (c.editor == Editor::LineEdit) {
        date->setFocus();
    } else {
        grid->setFocus();
        // Row 0, column 0 is the first record's dDate, which holds kHeld.
        grid->setCurrentIndex(grid->datasetModel()->index(0, 0));
        // F2 opens the cell editor. The assertion checks that the focus moved into it and did not
        // stay on the grid.
        QTest::keyClick(focused(), Qt::Key_F2);
        ASSERT_NE(focused(), grid) << "no cell editor opened";
    }
    // Ctrl+A selects the date already shown, so the typed keys replace it.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    // The scripted dialogs are told to expect the message before the keys and the Enter press that
    // bring it.
    if (!c.text.stored)
        dialogs.expectMessage();
    datetyping::typeKeys(focused(), typed);
    QTest::keyClick(focused(), Qt::Key_Return);

    // Reads the dataset's row 0 directly, so "stored" means written into the record, without a
    // post.
    const QDateTime value = items.valueAt(0, items.fieldIndex(QStringLiteral("dDate"))).toDateTime();
    if (c.text.stored) {
        EXPECT_EQ(value, *c.text.stored);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    } else {
        EXPECT_EQ(value, kHeld);  // nothing stored, not even a start that reads
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The refusal message must name both the field's label and the exact text that was typed.
        EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("日期"))) << dialogs.messages().first().toStdString();
        EXPECT_TRUE(dialogs.messages().first().contains(typed)) << dialogs.messages().first().toStdString();
    }
}

// ValuesIn expands the 32 cases, and caseName gives each one its readable suffix.
INSTANTIATE_TEST_SUITE_P(EveryForm, DateTextTableTest, ::testing::ValuesIn(allCases()), caseName);
