/*
 * Drives a DataGrid bound to the items dataset and checks that the grid, its DatasetModel and its
 * GridFooter stay in step with that dataset in both directions. The fixture changes field settings
 * before setDataset and drawColumns, so the columns are built from them. Tests make edits through
 * model->setData or key clicks on the grid. They check results in the model and in the saved rows
 * read back by stored, so a change that only reached the edit buffer is told apart from one that
 * was posted. Summaries, lookups, button handlers and styles are set on columns that already
 * exist, and their effects are read through model roles or child widgets.
 */
#include "WidgetTestSupport.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "GridFooter.h"
#include "StyleRepository.h"
#include "Variants.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace platform;
using widgettest::WidgetTest;

namespace {

// Fixture with a shown 800x300 grid over items. model is initialised from grid, so it must stay
// declared after grid: members are built in declaration order.
struct GridTest : WidgetTest {
    DataGrid grid;
    DatasetModel* model = grid.datasetModel();

    GridTest()
    {
        // Field settings are changed before setDataset so the columns drawn next take them: sID is
        // hidden, sName gets a caption and a display width of 30, and nCount is read-only.
        Field& key = items.field(items.fieldIndex(QStringLiteral("sID")));
        key.visible = false;
        Field& name = items.field(items.fieldIndex(QStringLiteral("sName")));
        name.displayLabel = QStringLiteral("名称");
        name.displayWidth = 30;
        items.field(items.fieldIndex(QStringLiteral("nCount"))).readOnly = true;
        grid.setDataset(&items);
        grid.drawColumns(true);
        // The grid is sized and shown so the footer and column-fit tests measure a laid-out
        // widget.
        grid.resize(800, 300);
        grid.show();
    }

    // Looks up the column by field name on each call, so it stays right after setColumns or
    // drawColumns rebuilds the column list.
    int col(const char* field) const { return grid.columnOfField(QString::fromLatin1(field)); }
    QModelIndex cell(int row, const char* field) const { return model->index(row, col(field)); }
};

}  // namespace

TEST_F(GridTest, ColumnsFollowTheFields)
{
    // Every field gets a column, including the hidden key, so column count equals field count.
    EXPECT_EQ(model->columnCount(), items.fieldCount());
    EXPECT_TRUE(grid.isColumnHidden(col("sID")));
    EXPECT_FALSE(grid.isColumnHidden(col("sName")));
    EXPECT_EQ(model->headerData(col("sName"), Qt::Horizontal).toString(), QStringLiteral("名称"));
    EXPECT_GT(grid.columnWidth(col("sName")), grid.columnWidth(col("sType")));  // 30 against 20 characters
    EXPECT_EQ(cell(0, "nPrice").data().toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(cell(1, "dDate").data().toString(), QString());  // Null
    // The boolean field lEnable is read through CheckStateRole rather than as display text.
    EXPECT_EQ(cell(0, "lEnable").data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // Columns of the grid's own keep their captions when the dataset reloads.
    grid.setColumnCaption(QStringLiteral("sType"), QStringLiteral("类别"));
    // requery reloads the rows, and the model must keep both the grid-set caption and the hidden
    // state of sID.
    items.requery();
    EXPECT_EQ(model->headerData(col("sType"), Qt::Horizontal).toString(), QStringLiteral("类别"));
    EXPECT_TRUE(grid.isColumnHidden(col("sID")));
}

TEST_F(GridTest, ReadOnlyColumnsAndGridsRefuseEdits)
{
    grid.setColumnEditable(QStringLiteral("sType"), false);
    // A field that is read-only, a column that is read-only and an auto-increment key are all
    // refused the same way, in both flags and setData.
    for (const char* field : {"nCount", "sType", "nID"}) {  // read-only field, read-only column, auto-increment
        EXPECT_FALSE(cell(0, field).flags() & Qt::ItemIsEditable) << field;
        EXPECT_FALSE(model->setData(cell(0, field), QStringLiteral("9"))) << field;
    }
    // Browse after the refusals shows that no refused setData put the record into Edit.
    EXPECT_EQ(items.state(), DatasetState::Browse);
    // Grid-wide read-only covers every column, including check-state edits on lEnable.
    grid.setReadOnly(true);
    EXPECT_FALSE(model->setData(cell(0, "sName"), QStringLiteral("Other")));
    EXPECT_FALSE(model->setData(cell(0, "lEnable"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(items.state(), DatasetState::Browse);
    // stored reads the saved row by key, so this checks the database rather than the dataset
    // buffer.
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00001")).toString(), QStringLiteral("Aspirin"));
}

TEST_F(GridTest, EditingACellEditsThatRecordAndMovingOnPostsIt)
{
    // A successful setData on row 1 moves the dataset to record 1 and opens an edit there.
    ASSERT_TRUE(model->setData(cell(1, "sName"), QStringLiteral("Gauze")));
    EXPECT_EQ(items.recNo(), 1);
    EXPECT_EQ(items.state(), DatasetState::Edit);
    // The vertical header marks the record being edited with a pencil sign.
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("✎"));
    ASSERT_TRUE(model->setData(cell(1, "lEnable"), Qt::Checked, Qt::CheckStateRole));

    grid.setCurrentIndex(cell(2, "sName"));  // leaving the row posts it
    EXPECT_EQ(items.recNo(), 2);
    EXPECT_EQ(items.state(), DatasetState::Browse);
    // The post on leaving the row saved both edits under key 00002.
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00002")).toString(), QStringLiteral("Gauze"));
    EXPECT_EQ(stored(QStringLiteral("lEnable"), QStringLiteral("00002")).toInt(), 1);

    // Queues Ok for the message raised when the text "12,5x" cannot become a price. setData then
    // fails, one message is shown and no edit is left open.
    dialogs.answerMessage(DialogButton::Ok);
    EXPECT_FALSE(model->setData(cell(2, "nPrice"), QStringLiteral("12,5x")));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(items.state(), DatasetState::Browse);
}

TEST_F(GridTest, CurrentRowFollowsTheDatasetBothWays)
{
    // Moving the dataset moves the grid's current row, and setting the grid's current index moves
    // the dataset back.
    items.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(cell(0, "sName"));
    EXPECT_EQ(items.recNo(), 0);

    items.append();  // the new row shows and becomes current
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    // Cancelling the append removes its row, and closing the dataset empties the model so no stale
    // rows remain.
    items.cancel();
    EXPECT_EQ(model->rowCount(), 3);
    items.close();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(GridTest, FooterShowsSummariesInTheDefaultFormat)
{
    // Setting a summary shows the footer. An unknown field name returns false and adds nothing.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::Sum));
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("sName"), SummaryKind::Count));
    // The picture "0.0" overrides the footer default ",0.00;-,0.00" for this column only.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nCount"), SummaryKind::Average, QStringLiteral("0.0")));
    EXPECT_FALSE(grid.setColumnSummary(QStringLiteral("NoSuchField"), SummaryKind::Sum));
    EXPECT_TRUE(grid.isFooterVisible());

    GridFooter* footer = grid.footer();
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("1,232.50"));  // 1234.5 + -2, Null skipped
    // Count over a text column is still formatted with the default picture, so 3 non-null names
    // show as 3.00.
    EXPECT_EQ(footer->text(QStringLiteral("sName")), QStringLiteral("3.00"));
    EXPECT_EQ(footer->text(QStringLiteral("nCount")), QStringLiteral("2.0"));
    // A column with no summary shows empty text.
    EXPECT_EQ(footer->text(QStringLiteral("sType")), QString());

    // Totals follow edits, new rows and deletes.
    items.last();
    items.edit();
    // The unposted edit counts at once. The last row's price was the Null one, so the sum is
    // 1234.5 + -2 + -1240 = -7.5.
    items.setValue(QStringLiteral("nPrice"), -1240);
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("-7.50"));
    items.cancel();
    items.append();
    EXPECT_EQ(footer->text(QStringLiteral("sName")), QStringLiteral("3.00"));  // Null name not counted
    items.cancel();
    items.first();
    // Removing the first row drops 1234.5, leaving only -2.
    items.remove();
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("-2.00"));

    // Each cell sits under its column; hidden columns have none showing.
    auto* priceCell = footer->findChild<QLabel*>(QStringLiteral("Footer_nPrice"));
    ASSERT_NE(priceCell, nullptr);
    // The footer cell has the width of its column and starts at the header section's x position,
    // both mapped into grid coordinates.
    EXPECT_EQ(priceCell->width(), grid.columnWidth(col("nPrice")));
    const int headerX = grid.horizontalHeader()->mapTo(&grid, QPoint(grid.horizontalHeader()->sectionViewportPosition(col("nPrice")), 0)).x();
    EXPECT_EQ(priceCell->mapTo(&grid, QPoint(0, 0)).x(), headerX);
    // Resizing the column resizes its footer cell.
    grid.setColumnWidth(col("nPrice"), 140);
    EXPECT_EQ(priceCell->width(), 140);
    EXPECT_FALSE(footer->findChild<QLabel*>(QStringLiteral("Footer_sID"))->isVisible());
    // The viewport ends at or above the footer's top edge, so rows are not drawn under the footer.
    EXPECT_GE(grid.viewport()->geometry().bottom(), 0);
    EXPECT_LE(grid.viewport()->geometry().bottom(), footer->geometry().top());
}

TEST_F(GridTest, FooterTotalsStayRightWhenASummaryIsSetAgainOrColumnsAreRebuilt)
{
    GridFooter* footer = grid.footer();
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::Sum));
    // Setting the same summary twice must not count the rows twice: the total is still 1,232.50.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::Sum));
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("1,232.50"));
    // Changing only the picture re-formats the same sum: "0.0" has no grouping, giving 1232.5.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::Sum, QStringLiteral("0.0")));
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("1232.5"));

    // The price is changed while no column shows it, then shown again.
    QList<GridColumn> withoutPrice = model->columns();
    withoutPrice.removeAt(col("nPrice"));
    grid.setColumns(withoutPrice);
    items.first();
    items.edit();
    items.setValue(QStringLiteral("nPrice"), 1000.5);
    items.post();
    grid.drawColumns(true);
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QStringLiteral("998.5"));

    // SummaryKind::None clears the footer text for the column.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::None));
    EXPECT_EQ(footer->text(QStringLiteral("nPrice")), QString());
}

TEST_F(GridTest, NamedStylesDressTheGrid)
{
    StyleRepository styles;
    GridStyle golden;
    golden.name = QStringLiteral("Golden");
    golden.background = QColor(0xFE, 0xD5, 0x47);
    GridStyle summer;
    summer.name = QStringLiteral("Summer");
    summer.background = QColor(0xA6, 0xCE, 0xEC);
    summer.textColor = Qt::darkBlue;
    styles.add(golden);
    styles.add(summer);
    // Style names are matched without regard to case, so "summer", "SUMMER" and "Summer" find the
    // same style. An unknown name gives an empty style.
    EXPECT_TRUE(styles.contains(QStringLiteral("summer")));
    EXPECT_TRUE(styles.style(QStringLiteral("Nowhere")).isEmpty());

    // The Content style reaches cells through the model's background and foreground roles. The
    // Header style goes into the horizontal header's style sheet, with the colour written as
    // lowercase hex.
    grid.applyStyle(GridStyleRole::Content, styles.style(QStringLiteral("SUMMER")));
    grid.applyStyle(GridStyleRole::Header, styles.style(QStringLiteral("Golden")));
    EXPECT_EQ(cell(0, "sName").data(Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xCE, 0xEC));
    EXPECT_EQ(cell(0, "sName").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_TRUE(grid.horizontalHeader()->styleSheet().contains(QStringLiteral("#fed547")));
}

TEST_F(GridTest, LookupColumnShowsTheListTextAndEditsByKey)
{
    // types uses the same connection as items, so the list rows come from the same database.
    Dataset types(&db.conn);
    types.setSql(QStringLiteral("select * from Types order by sID"));
    types.open();
    // Keys in sType are matched to types.sID and shown as types.sName.
    ASSERT_TRUE(grid.setColumnLookup(QStringLiteral("sType"), &types, QStringLiteral("sID"), QStringLiteral("sName")));
    EXPECT_EQ(cell(0, "sType").data().toString(), QStringLiteral("Tablets"));
    EXPECT_EQ(cell(2, "sType").data().toString(), QString());  // T9 is in no list row

    // The spy checks that opening the cell editor emits editorOpening exactly once.
    QSignalSpy opening(&grid, &DataGrid::editorOpening);
    grid.setCurrentIndex(cell(0, "sType"));
    grid.edit(cell(0, "sType"));
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(opening.count(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tablets"));
    // Down in the combo picks the next list row and writes its key, T2, into the current record
    // before any commit.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(items.value(QStringLiteral("sType")).toString(), QStringLiteral("T2"));
    EXPECT_EQ(cell(0, "sType").data().toString(), QStringLiteral("Dressings"));

    types.first();  // renaming a list row renames what the grid shows
    types.edit();
    types.setValue(QStringLiteral("sName"), QStringLiteral("Pills"));
    types.post();
    // Cancelling the item edit brings back T1, and the grid shows the renamed list row for it.
    items.cancel();
    EXPECT_EQ(cell(0, "sType").data().toString(), QStringLiteral("Pills"));
}

TEST_F(GridTest, ButtonColumnsRunTheirHandlerInTheCellEditor)
{
    int picks = 0;
    // The handler opens the edit itself and sets the field, and the open cell editor is expected
    // to show the new value.
    auto pick = [&](ButtonEdit&, int) {
        ++picks;
        items.edit();
        items.setValue(QStringLiteral("sName"), QStringLiteral("Picked"));
    };
    EXPECT_TRUE(grid.setColumnButtonHandler(QStringLiteral("sName"), pick));
    EXPECT_FALSE(grid.setColumnButtonHandler(QStringLiteral("sName"), pick));  // one handler per column
    EXPECT_FALSE(grid.setColumnButtonHandler(QStringLiteral("NoSuchField"), pick));

    grid.setCurrentIndex(cell(1, "sName"));
    grid.edit(cell(1, "sName"));
    auto* editor = grid.viewport()->findChild<ButtonEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Bandage"));
    // clickButton runs the handler exactly once.
    editor->clickButton();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("Picked"));  // the editor shows the picked value
    // Return commits the editor's text to the record, and post then saves it under key 00002.
    QTest::keyClick(editor, Qt::Key_Return);  // committing keeps it
    items.post();
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00002")).toString(), QStringLiteral("Picked"));
}

TEST_F(GridTest, InsertDeleteAndEscapeKeys)
{
    grid.setFocus();
    // Insert starts an insert and Escape cancels it, so the row count stays at three.
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(items.state(), DatasetState::Insert);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(items.state(), DatasetState::Browse);
    EXPECT_EQ(model->rowCount(), 3);

    grid.setCurrentIndex(cell(1, "sName"));
    // Ctrl+Delete removes the current record, key 00002. stored for that key then reads as Null,
    // and the model loses a row.
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(var::isNull(stored(QStringLiteral("sName"), QStringLiteral("00002"))));
    EXPECT_EQ(model->rowCount(), 2);

    // With deletes disallowed and then the grid read-only, neither Ctrl+Delete nor Insert changes
    // rows or state.
    grid.setDeleteAllowed(false);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(items.state(), DatasetState::Browse);
}

TEST_F(GridTest, KeyAndNameColumnsWidenToTheirLongestValueAndNeverShrinkBelowTheirWidth)
{
    // A long key and a long name arrive with a reload; the other columns keep
    // their display widths.
    db.conn.exec(QStringLiteral("update Items set sID = 'XS_00001_0000000001', "
                           "sName = 'Compound Liquorice Tablets 100 pieces' where sID = '00001'"));
    // sID is made visible so its width can be measured. The width of sType is taken before the
    // reload to show that it does not change.
    grid.setColumnVisible(QStringLiteral("sID"), true);
    const int typeWidth = grid.columnWidth(col("sType"));
    items.requery();

    const QFontMetrics metrics(grid.font());
    // Each of the key and name columns is at least as wide as its row-0 text in the grid's font.
    for (const char* field : {"sID", "sName"}) {
        const QString longest = cell(0, field).data().toString();
        EXPECT_GE(grid.columnWidth(col(field)), metrics.horizontalAdvance(longest)) << field;
    }
    EXPECT_EQ(grid.columnWidth(col("sType")), typeWidth);
    // identifiesRows decides by field name alone: sItemID qualifies and sType does not.
    EXPECT_FALSE(GridColumn::identifiesRows(QStringLiteral("sType")));
    EXPECT_TRUE(GridColumn::identifiesRows(QStringLiteral("sItemID")));

    // A grid filled before it shows (as a window's opening fills it) fits too.
    DataGrid hidden;
    // A second grid that is never shown, filled with drawColumns(false), must still widen sName to
    // its text.
    hidden.resize(800, 300);
    hidden.setDataset(&items);
    hidden.drawColumns(false);
    EXPECT_GE(hidden.columnWidth(hidden.columnOfField(QStringLiteral("sName"))),
              metrics.horizontalAdvance(cell(0, "sName").data().toString()));

    // Short values: the display width stays the least.
    const int nameLeast = 30 * grid.fontMetrics().horizontalAdvance(u'0') + 8;
    db.conn.exec(QStringLiteral("update Items set sName = 'A'"));
    items.requery();
    EXPECT_EQ(grid.columnWidth(col("sName")), nameLeast);
}

TEST_F(GridTest, AListReadInPagesScrollsToAnyRowAndSumsEveryRow)
{
    // Inserts items 4 through 300 with price i. Each key is the last five characters of "0000"
    // joined to i: 4 gives 00004 and 300 gives 00300.
    db.conn.exec(QStringLiteral(
        "With Recursive n(i) As (Select 4 Union All Select i + 1 From n Where i < 300) "
        "Insert Into Items (sID, sName, sType, nPrice, nCount) "
        "Select substr('0000' || i, -5), 'Item ' || i, 'T1', i, 1 From n"));
    items.close();
    // Ten rows per page: after open more than 250 rows are still unread, yet the model must report
    // all 300.
    items.setPageRows(10);
    items.open();
    grid.drawColumns(true);
    ASSERT_GT(items.unreadCount(), 250);
    EXPECT_EQ(model->rowCount(), 300);

    grid.setFocus();
    // Ctrl+End must reach row 299, which needs every remaining page to be read.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(items.recNo(), 299);
    EXPECT_EQ(cell(299, "sName").data().toString(), QStringLiteral("Item 300"));
    // With three fixture rows first, row r from 3 on is item r + 1, so row 150 is item 151 with
    // price 151.
    EXPECT_EQ(cell(150, "nPrice").data().toString(), QStringLiteral("151"));
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(items.value(QStringLiteral("sName")).toString(), QStringLiteral("Aspirin"));

    // The footer sum is checked against the database's own Sum, so rows in pages not yet read must
    // be counted too.
    ASSERT_TRUE(grid.setColumnSummary(QStringLiteral("nPrice"), SummaryKind::Sum, QStringLiteral("0.0")));
    EXPECT_EQ(grid.footer()->text(QStringLiteral("nPrice")),
              QString::number(db.scalar(QStringLiteral("Select Sum(nPrice) From Items")).toDouble(), 'f', 1));
}

TEST_F(GridTest, RowIndicatorFitsTheCurrentRecordsMarkInEveryStateAndPlace)
{
    // Enough records that Qt's own header measures only the first and the
    // last hundred sections: the current record between them still fits.
    db.conn.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                "insert into Items (sID, sName) select printf('Z%05d', i), 'x' from n"));
    items.requery();
    auto* header = grid.verticalHeader();
    // Calls the base QHeaderView::sizeHint directly, skipping any override, to get Qt's own
    // measurement.
    const auto qtMeasure = [header] { return header->QHeaderView::sizeHint(); };
    // Width of the current record's vertical header text, which changes with the record's state.
    const auto markWidth = [&] {
        return header->fontMetrics().horizontalAdvance(model->headerData(items.recNo(), Qt::Vertical).toString());
    };
    struct Case {
        const char* state;
        std::function<void()> enter;
    };
    const Case cases[] = {{"browse", [] {}},
                          {"edit", [&] { items.edit(); }},
                          {"insert", [&] { items.insert(); }}};
    for (const Case& c : cases) {
        // At record 0, inside the sections Qt measures, the override's hint must equal Qt's
        // exactly.
        items.first();
        c.enter();
        // Among the measured sections the width is exactly Qt's.
        QCoreApplication::processEvents();
        EXPECT_EQ(header->sizeHint(), qtMeasure()) << c.state;
        EXPECT_GE(grid.verticalHeader()->width(), markWidth()) << c.state;
        // cancel returns to Browse so the next position starts from the same state.
        items.cancel();

        // Record 150 lies between the sampled sections. The hint must grow to fit its mark but
        // never fall below Qt's.
        items.setRecNo(150);
        c.enter();
        QCoreApplication::processEvents();
        EXPECT_GE(header->sizeHint().width(), markWidth()) << c.state;
        EXPECT_GE(header->sizeHint().width(), qtMeasure().width()) << c.state;
        EXPECT_GE(grid.verticalHeader()->width(), markWidth()) << c.state;
        items.cancel();
    }
}
