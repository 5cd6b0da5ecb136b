/*
 * A QTableView over a DatasetModel that keeps the view's current cell and the dataset's current
 * record in step both ways. followDataset moves the cell when the dataset moves, and
 * currentChanged moves the dataset when the user moves the cell; m_syncing stops each from echoing
 * the other. Column changes go through the model, and the model's columnsChanged and rowsInserted
 * lead to applyColumns and fitColumnsToContents, which size the columns from the rows in view. A
 * GridFooter placed in a bottom viewport margin by updateGeometries shows column summaries, and
 * keyPressEvent maps Insert, Ctrl+Delete, Escape, Enter and the list keys to dataset operations
 * run through runDataAction.
 */
#include "DataGrid.h"

#include "DataAction.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "EnterKeyFocus.h"
#include "GridDelegate.h"
#include "GridFooter.h"
#include "LookupList.h"
#include "RowIndicatorHeader.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace platform {

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_model(new DatasetModel(this)), m_footer(nullptr)
{
    setVerticalHeader(new RowIndicatorHeader(m_model, this));
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    EnterKeyFocus::keepEnterKey(this);
    // Built once the horizontal header exists and kept hidden until setFooterVisible shows it.
    m_footer = new GridFooter(m_model, horizontalHeader(), this);
    m_footer->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(m_model, &DatasetModel::columnsChanged, this, &DataGrid::applyColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::followDataset);
    // Every reset of the model is followed by columnsChanged, which fits the columns.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DataGrid::fitColumnsToContents);
    // Each horizontal scroll lays the footer out again so its cells stay under their columns.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, &GridFooter::relayout);
}

void DataGrid::setDataset(Dataset* dataset)
{
    // The previous dataset's currentChanged connection is dropped first, so an old dataset no
    // longer moves this grid; with a null dataset none is made.
    disconnect(m_currentConnection);
    m_model->setDataset(dataset);
    if (dataset)
        m_currentConnection = connect(dataset, &Dataset::currentChanged, this, &DataGrid::followDataset);
    // Also called at once, so the current cell matches the new dataset's record without waiting
    // for it to move.
    followDataset();
}

Dataset* DataGrid::dataset() const
{
    return m_model->dataset();
}

bool DataGrid::drawColumns(bool editable)
{
    Dataset* ds = dataset();
    if (!ds || !ds->isOpen())
        return false;
    m_model->setColumns(GridColumn::fromFields(*ds, editable));
    return true;
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
}

int DataGrid::columnOfField(const QString& fieldName) const
{
    return m_model->columnOfField(fieldName);
}

bool DataGrid::updateColumn(const QString& fieldName, const std::function<void(GridColumn&)>& change)
{
    const int column = m_model->columnOfField(fieldName);
    if (column < 0)
        return false;
    // A copy: the whole changed column goes back to the model through setColumn.
    GridColumn value = m_model->columns()[column];
    change(value);
    m_model->setColumn(column, value);
    return true;
}

bool DataGrid::setColumnVisible(const QString& fieldName, bool visible)
{
    return updateColumn(fieldName, [visible](GridColumn& c) { c.visible = visible; });
}

bool DataGrid::setColumnEditable(const QString& fieldName, bool editable)
{
    return updateColumn(fieldName, [editable](GridColumn& c) { c.editable = editable; });
}

bool DataGrid::setColumnCaption(const QString& fieldName, const QString& caption)
{
    // caption is captured by reference; the lambda runs inside updateColumn while the argument
    // lives.
    return updateColumn(fieldName, [&caption](GridColumn& c) { c.caption = caption; });
}

int DataGrid::columnNamed(const QString& name) const
{
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // An empty name never matches, so columns without a name cannot be found by an empty
        // string.
        if (!name.isEmpty() && columns[i].name == name)
            return i;
    }
    return -1;
}

bool DataGrid::setColumnLookup(const QString& fieldName, Dataset* list, const QString& keyField,
                               const QString& displayField)
{
    if (m_model->columnOfField(fieldName) < 0)
        return false;
    m_model->setLookup(fieldName, LookupList(list, keyField, displayField));
    return true;
}

bool DataGrid::setNamedColumnLookup(const QString& columnName, Dataset* list, const QString& keyField,
                                    const QString& displayField)
{
    if (columnNamed(columnName) < 0)
        return false;
    m_model->setColumnLookup(columnName, LookupList(list, keyField, displayField));
    return true;
}

bool DataGrid::setColumnButtonHandler(const QString& fieldName, ButtonEdit::ButtonHandler handler)
{
    // Handlers are keyed by lower-case field name, so set and look-up ignore case; a second
    // handler for the same field is refused, as ButtonEdit refuses one.
    const QString key = fieldName.toLower();
    if (!handler || m_buttonHandlers.contains(key) || m_model->columnOfField(fieldName) < 0)
        return false;
    m_buttonHandlers.insert(key, std::move(handler));
    return true;
}

ButtonEdit::ButtonHandler DataGrid::columnButtonHandler(const QString& fieldName) const
{
    return m_buttonHandlers.value(fieldName.toLower());
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    EnterKeyFocus::keepEnterKey(this, !readOnly);
}

bool DataGrid::commitOpenEditor()
{
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    // Without a GridDelegate there is no editor to commit, which counts as success.
    return !delegate || delegate->commitOpenEditor();
}

bool DataGrid::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const int columns = m_model->columnCount();
    // Scans right from the next column, then each following row from column 0, skipping hidden
    // columns; past the last visible cell of the last row it returns false and leaves the cell
    // where it is.
    for (int row = current.row(), from = current.column() + 1; row < m_model->rowCount(); ++row, from = 0) {
        for (int column = from; column < columns; ++column) {
            if (!isColumnHidden(column)) {
                setCurrentIndex(m_model->index(row, column));
                return true;
            }
        }
    }
    return false;
}

bool DataGrid::isReadOnly() const
{
    return m_model->isReadOnly();
}

bool DataGrid::setColumnSummary(const QString& fieldName, SummaryKind kind, const QString& format)
{
    Dataset* ds = dataset();
    // The field must exist in the dataset and also have a column in the grid.
    if (!ds || !ds->isOpen() || ds->fieldIndex(fieldName) < 0 || m_model->columnOfField(fieldName) < 0)
        return false;
    m_footer->setSummary(fieldName, ColumnSummary{kind, format});
    // A real summary shows the footer; None leaves its visibility as it is.
    if (kind != SummaryKind::None)
        setFooterVisible(true);
    return true;
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footerVisible = visible;
    m_footer->setVisible(visible);
    updateGeometries();
}

void DataGrid::applyStyle(GridStyleRole role, const GridStyle& style)
{
    switch (role) {
    case GridStyleRole::Content:
        m_model->setContentStyle(style);
        break;
    case GridStyleRole::Background: {
        // Invalid colours leave the palette's current Base and Text colours.
        QPalette pal = viewport()->palette();
        if (style.background.isValid())
            pal.setColor(QPalette::Base, style.background);
        if (style.textColor.isValid())
            pal.setColor(QPalette::Text, style.textColor);
        viewport()->setPalette(pal);
        break;
    }
    case GridStyleRole::Header: {
        QStringList rules;
        if (style.background.isValid())
            rules << QStringLiteral("background-color: %1;").arg(style.background.name());
        if (style.textColor.isValid())
            rules << QStringLiteral("color: %1;").arg(style.textColor.name());
        horizontalHeader()->setStyleSheet(
            rules.isEmpty() ? QString() : QStringLiteral("QHeaderView::section { %1 }").arg(rules.join(u' ')));
        if (style.font)
            horizontalHeader()->setFont(*style.font);
        break;
    }
    case GridStyleRole::Footer:
        m_footer->setFooterStyle(style);
        // The footer's height may change with its style, so the bottom margin and its place are
        // worked out again.
        updateGeometries();
        break;
    }
}

int DataGrid::leastColumnWidth(int column) const
{
    // The display width counts characters of the width of a digit; a
    // Chinese caption is wider than its count suggests in fonts with narrow
    // digits, and is never cut.
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    // The display width in digit widths plus 8 pixels: 10 characters with 7-pixel digits give 78.
    const int byDisplayWidth = m_model->columns().at(column).displayWidth * charWidth + 8;
    if (horizontalHeader()->isHidden())
        return byDisplayWidth;
    // Never narrower than the header's caption while the header shows.
    return std::max(byDisplayWidth, horizontalHeader()->sectionSizeHint(column));
}

void DataGrid::applyColumns()
{
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        setColumnWidth(i, leastColumnWidth(i));
    }
    // Least widths are set first, then fitted columns widen from them.
    fitColumnsToContents();
}

void DataGrid::fitColumnsToContents()
{
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible || !columns[i].fitsToContents())
            continue;
        // The header's caption and the values, never below the column's own
        // width, and within reason for a stray long text.
        const int least = leastColumnWidth(i);
        const int content = std::max(contentWidthInView(i), horizontalHeader()->sectionSizeHint(i));
        // Clamped between the least width and kMostFittedCharacters digit widths, or the least
        // width when that is larger: with a least width of 78, a cap of 300 and content of 420,
        // the column gets 300.
        setColumnWidth(i, std::clamp(content, least, std::max(least, kMostFittedCharacters * charWidth)));
    }
    m_footer->relayout();
}

int DataGrid::contentWidthInView(int column) const
{
    // The rows the viewport holds from the first one in view. Qt's own
    // sizeHintForColumn() measures up to a thousand rows while the grid is
    // hidden or not yet laid out: tens of milliseconds for a few thousand
    // records, for widths the user judges by the rows in front of them.
    // A grid not shown yet has a stand-in viewport a few pixels high: it
    // measures the rows a window's grid shows at most.
    const int first = std::max(0, rowAt(0));
    // Rows fitting the viewport's height plus one for a row cut at the bottom: a 200-pixel
    // viewport with 30-pixel rows measures 7 rows.
    const int inView = isVisible() ? viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1
                                   : kRowsMeasuredUnshown;
    const int last = std::min(m_model->rowCount(), first + inView);
    int width = 0;
    for (int row = first; row < last; ++row)
        if (!isRowHidden(row))
            width = std::max(width, sizeHintForIndex(m_model->index(row, column)).width());
    // One pixel more for the grid line when grid lines are drawn.
    return showGrid() ? width + 1 : width;
}

void DataGrid::followDataset()
{
    Dataset* ds = dataset();
    // m_syncing is set while currentChanged moves the dataset, so that move does not bounce back
    // here.
    if (m_syncing || !ds)
        return;
    const int row = ds->recNo();
    // A record the model does not hold as a row, or none current, leaves the cell alone.
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    // Keeps the current column, or starts at 0 when there is none, stepping right past hidden
    // columns; the last column is taken even when hidden.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    Dataset* ds = dataset();
    // Nothing to do when the view already stands on the dataset's record, as after followDataset
    // set it.
    if (m_syncing || !ds || !current.isValid() || current.row() == ds->recNo())
        return;
    m_syncing = true;
    // current is captured by reference; runDataAction runs the lambda at once, and a failure is
    // shown and ends the move.
    runDataAction([ds, &current] { ds->setRecNo(current.row()); });
    m_syncing = false;
    if (ds->recNo() != current.row())
        followDataset();  // the move was refused: back to the dataset's record
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    Dataset* ds = dataset();
    const bool writable = ds && ds->isOpen() && !isReadOnly();
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // Insert, Ctrl+Delete and the list keys need an open dataset and a grid that is not read-only;
    // the keypad modifier is masked throughout.
    if (writable && m_insertAllowed && event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        // What a cell editor holds goes to its own record first, as Enter
        // commits it: left open, the view would commit it once the new
        // record is shown, into whatever row it then stands on. A text the
        // cell refuses keeps the editor open and inserts nothing.
        if (commitOpenEditor())
            runDataAction([ds] { ds->insert(); });
    } else if (writable && isListKey(*event) && opensList(currentIndex())) {
        openListOf(currentIndex(), *event);
    } else if (writable && m_deleteAllowed && event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        // Only Ctrl+Delete removes the record; a plain Delete goes on to the view.
        runDataAction([ds] { ds->remove(); });
    } else if (!isReadOnly() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               mods == Qt::NoModifier) {
        // Enter moves to the next visible cell instead of reaching the view, whether or not a cell
        // was found.
        moveToNextCell();
    } else if (ds && ds->isEditing() && event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        // Escape cancels only while the dataset is editing; otherwise the view gets the key.
        runDataAction([ds] { ds->cancel(); });
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    // Every handled branch accepts the key, even when its operation failed or nothing moved.
    event->accept();
}

bool DataGrid::isListKey(const QKeyEvent& event)
{
    const auto mods = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F4 && mods == Qt::NoModifier)
           || (event.key() == Qt::Key_Down && mods == Qt::AltModifier);
}

bool DataGrid::opensList(const QModelIndex& index) const
{
    if (!index.isValid() || !(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    const int column = index.column();
    // The list keys open only an editable cell whose column has a lookup list or a button handler
    // for its field.
    return m_model->lookupOf(column).isValid() || bool(columnButtonHandler(m_model->columns().value(column).fieldName));
}

void DataGrid::openListOf(const QModelIndex& index, const QKeyEvent& event)
{
    // The cell's editor opens and takes the key as if it had been open
    // already: a drop-down shows its list, a picker cell runs its picker.
    if (!indexWidget(index))
        edit(index);
    // Null when no editor opened for the cell, and then the key is dropped.
    QWidget* editor = indexWidget(index);
    if (!editor)
        return;
    editor->setFocus(Qt::OtherFocusReason);
    // A new key event with the same key and modifiers, delivered straight to the editor.
    QKeyEvent key(QEvent::KeyPress, event.key(), event.modifiers());
    QCoreApplication::sendEvent(editor, &key);
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The base class sets the viewport's left and top margins for the
    // headers; the footer takes a bottom margin below the data.
    const int footerHeight = m_footerVisible ? m_footer->sizeHint().height() : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    if (m_footerVisible) {
        const QRect dataArea = viewport()->geometry();
        // Just below the data area, from the frame's inner left edge to the viewport's right edge.
        m_footer->setGeometry(frameWidth(), dataArea.bottom() + 1, dataArea.right() + 1 - frameWidth(), footerHeight);
        m_footer->relayout();
    }
}

}  // namespace platform
