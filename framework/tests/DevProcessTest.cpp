// The grid utilities over the platform grid and button editor.
#include "WindowTestSupport.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DevProcess.h"
#include "GridFooter.h"
#include "Kt_DataFunction.h"

#include <QHeaderView>

#include <algorithm>

using clinictest::ScriptedDialogs;
using clinictest::TestDb;
using framework::BindLookupEdit;
using framework::DrawDataGrid;
using framework::SetColumnSummary;
using framework::SetGridReadOnly;

namespace {

// Each test gets a fresh database with items opened in sID order, so row 0 is '01' with price
// 1234.5 and row 1 is '02' whose price is null. The dialogs member is declared first, so it is
// built before and destroyed after everything that might show a message.
struct GridUtilities : ::testing::Test {
    ScriptedDialogs dialogs;
    // Refunds holds one negative price so that the money format can be checked with a sign.
    TestDb db{R"(
        create table Items (sID text primary key, sName text, nPrice real, nCount real);
        insert into Items values ('01', 'Aspirin', 1234.5, 2);
        insert into Items values ('02', 'Bandage', null, 1);
        create table Refunds (sID text primary key, nPrice real);
        insert into Refunds values ('R1', -2);
    )"};
    platform::Dataset items{&db.conn};
    platform::DataGrid grid;

    GridUtilities()
    {
        items.setSql(QStringLiteral("select * from Items order by sID"));
        items.open();
    }

    // Reads the columns back through the grid's model, so the tests see what DrawDataGrid built
    // rather than what the dataset holds.
    QList<platform::GridColumn> columns() const { return grid.datasetModel()->columns(); }
};

}  // namespace

TEST_F(GridUtilities, DrawDataGridBuildsOneColumnPerFieldAsTheFieldsSay)
{
    // sID is set up hidden, and sName gets a caption and is made read-only; the other two fields
    // keep their defaults and come out editable.
    framework::SetFieldProperty(&items, QStringLiteral("sID"), QString(), -1, false, false);
    framework::SetFieldProperty(&items, QStringLiteral("sName"), QStringLiteral("名称"), -1, true, true);
    ASSERT_TRUE(DrawDataGrid(&grid, &items, true, true, true));
    EXPECT_EQ(grid.dataset(), &items);
    const QList<platform::GridColumn> drawn = columns();
    ASSERT_EQ(drawn.size(), 4);
    EXPECT_FALSE(drawn[0].visible);        // hidden field, hidden column
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(drawn[1].caption, QStringLiteral("名称"));
    EXPECT_FALSE(drawn[1].editable);       // read-only field stays read-only
    EXPECT_TRUE(drawn[2].editable);
    EXPECT_FALSE(grid.datasetModel()->isCellEditable(1));

    // With the first flag false, four more columns are added after the existing ones, giving 8.
    // The last flag false makes the new columns read-only, so index 6, the second nPrice, is not
    // editable even though index 2 is.
    ASSERT_TRUE(DrawDataGrid(&grid, &items, false, true, false));  // appended
    EXPECT_EQ(columns().size(), 8);
    EXPECT_FALSE(columns()[6].editable);
    // With the first flag true, the old columns are dropped first, so the count goes back to 4,
    // not 12.
    ASSERT_TRUE(DrawDataGrid(&grid, &items, true, true, true));    // replaced
    EXPECT_EQ(columns().size(), 4);
}

TEST_F(GridUtilities, DrawDataGridReportsAMissingQueryWhenAsked)
{
    // A null dataset fails either way. The failure is shown only when the second flag is true, as
    // one message whose details begin with the function name in brackets.
    EXPECT_FALSE(DrawDataGrid(&grid, nullptr, true, false, true));
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.expectMessage();
    EXPECT_FALSE(DrawDataGrid(&grid, nullptr, true, true, true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("画数据表格出错！")));
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[DrawDataGrid]")));
}

TEST_F(GridUtilities, SetColumnSummaryRefusesWhatItCannotShow)
{
    ASSERT_TRUE(DrawDataGrid(&grid, &items, true, true, true));
    // Each refusal returns false and leaves the footer empty: an unknown field, kind 9 and a null
    // grid. Once the dataset is closed, even a known field with kind 1 is refused.
    EXPECT_FALSE(SetColumnSummary(&grid, QStringLiteral("nMissing"), 1, QString()));
    EXPECT_FALSE(SetColumnSummary(&grid, QStringLiteral("nPrice"), 9, QString()));
    EXPECT_FALSE(SetColumnSummary(nullptr, QStringLiteral("nPrice"), 1, QString()));
    EXPECT_FALSE(grid.footer()->hasSummaries());
    items.close();
    EXPECT_FALSE(SetColumnSummary(&grid, QStringLiteral("nPrice"), 1, QString()));
}

TEST_F(GridUtilities, SetColumnSummaryWithoutFormatShowsMoney)
{
    ASSERT_TRUE(DrawDataGrid(&grid, &items, true, true, true));
    // With an empty format the nPrice summary is shown as money: 1234.5 becomes 1,234.50, and the
    // null price of row '02' does not change it. The explicit "0" format on sID shows a plain 2.
    ASSERT_TRUE(SetColumnSummary(&grid, QStringLiteral("nPrice"), 1, QString()));
    ASSERT_TRUE(SetColumnSummary(&grid, QStringLiteral("sID"), 4, QStringLiteral("0")));
    EXPECT_EQ(grid.footer()->text(QStringLiteral("nPrice")), QStringLiteral("1,234.50"));
    EXPECT_EQ(grid.footer()->text(QStringLiteral("sID")), QStringLiteral("2"));

    platform::Dataset refunds(&db.conn);
    refunds.setSql(QStringLiteral("select * from Refunds"));
    refunds.open();
    platform::DataGrid refundGrid;
    // A negative value keeps its sign and still gets two decimals, so -2 shows as -2.00.
    ASSERT_TRUE(DrawDataGrid(&refundGrid, &refunds, true, true, true));
    ASSERT_TRUE(SetColumnSummary(&refundGrid, QStringLiteral("nPrice"), 1, QString()));
    EXPECT_EQ(refundGrid.footer()->text(QStringLiteral("nPrice")), QStringLiteral("-2.00"));
}

TEST_F(GridUtilities, SetGridReadOnlyStopsEveryEdit)
{
    ASSERT_TRUE(DrawDataGrid(&grid, &items, true, true, true));
    SetGridReadOnly(&grid);
    EXPECT_TRUE(grid.isReadOnly());
    // Rows as low as 20 pixels, unless the font's text needs more: a row
    // always shows its text whole.
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    EXPECT_EQ(rowHeight, std::max(20, grid.verticalHeader()->minimumSectionSize()));
    EXPECT_GE(rowHeight, grid.fontMetrics().height()) << "a row cuts its text";
    // Every drawn column, the hidden sID included, must be closed both in the column list and in
    // the model's per-cell check.
    for (int column = 0; column < columns().size(); ++column) {
        EXPECT_FALSE(columns()[column].editable);
        EXPECT_FALSE(grid.datasetModel()->isCellEditable(column));
    }
}

TEST(LookupEdit, BindLookupEditPreparesTheEditorAndKeepsTheFirstHandler)
{
    // The editor starts with a tag, some text and a user value, so the test can see what
    // BindLookupEdit clears and what it derives from them.
    platform::ButtonEdit editor;
    editor.setTag(3);
    editor.setText(QStringLiteral("old name"));
    editor.setUserValue(1, QStringLiteral("old key"));
    int first = 0;
    int second = 0;
    BindLookupEdit(&editor, QStringLiteral("patient"), QStringLiteral("lDead=0"),
                   [&](platform::ButtonEdit&, int) { ++first; });
    EXPECT_TRUE(editor.text().isEmpty());
    const platform::ButtonEditValues& v = editor.values();
    // Values 1 to 3 are cleared to empty strings typed QString, not to invalid variants. Value 4
    // takes the tag as text (3 becomes "3"), value 5 the filter and value 6 the table name.
    for (const QVariant& cleared : {v.vUserValue1, v.vUserValue2, v.vUserValue3}) {
        EXPECT_EQ(cleared.typeId(), QMetaType::QString);
        EXPECT_TRUE(cleared.toString().isEmpty());
    }
    EXPECT_EQ(v.vUserValue4, QVariant(QStringLiteral("3")));
    EXPECT_EQ(v.vUserValue5, QVariant(QStringLiteral("lDead=0")));
    EXPECT_EQ(v.vUserValue6, QVariant(QStringLiteral("patient")));

    // A second bind on the same editor updates value 6 to the new name, but clicking the button
    // still runs only the first handler; the second handler is never called.
    BindLookupEdit(&editor, QStringLiteral("Patient"), QString(), [&](platform::ButtonEdit&, int) { ++second; });
    editor.clickButton();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(editor.values().vUserValue6, QVariant(QStringLiteral("Patient")));
}
