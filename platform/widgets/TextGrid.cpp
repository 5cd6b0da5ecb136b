/*
 * Creates each cell's item on demand through itemAt, which gives it the look recorded so far:
 * caption row, fixed column and alignment. Rows inserted later are dressed the same way. Every
 * write made from code runs under a Filling guard, so onItemChanged sees m_filling set, and only
 * the user's own edits mark the grid modified and emit cellEdited.
 */
#include "TextGrid.h"

#include <QHeaderView>
#include <QPalette>

namespace platform {

namespace {

/// Writes from code do not count as the user's edits.
struct Filling {
    bool& flag;
    bool previous;
    explicit Filling(bool& f) : flag(f), previous(f) { flag = true; }
    ~Filling() { flag = previous; }
};

}  // namespace

TextGrid::TextGrid(int columns, int fixedRows, QWidget* parent)
    : QTableWidget(fixedRows, columns, parent), m_fixedRows(fixedRows)
{
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Caption rows get their items now. The rowsInserted connection below does the same for rows
    // added later, such as by appendRow.
    for (int r = 0; r < fixedRows; ++r)
        dressRow(r);
    connect(this, &QTableWidget::itemChanged, this, &TextGrid::onItemChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r)
            dressRow(r);
    });
}

QTableWidgetItem* TextGrid::itemAt(int column, int row)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        Filling filling(m_filling);
        it = new QTableWidgetItem;
        setItem(row, column, it);
        // A cell is read-only in a caption row or a fixed column. A caption row takes the
        // palette's button colour, which wins over a fixed column's background.
        const bool fixed = row < m_fixedRows || m_fixedColumns.contains(column);
        if (fixed)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        if (row < m_fixedRows)
            it->setBackground(palette().button());
        else if (m_fixedColumns.contains(column))
            it->setBackground(m_fixedColumnBackground);
        // An alignment set for the column wins over the centring of caption and fixed cells.
        if (m_alignment.contains(column))
            it->setTextAlignment(m_alignment.value(column));
        else if (row < m_fixedRows || m_fixedColumns.contains(column))
            it->setTextAlignment(Qt::AlignCenter);
    }
    return it;
}

void TextGrid::dressRow(int row)
{
    for (int c = 0; c < columnCount(); ++c)
        itemAt(c, row);
}

QString TextGrid::cell(int column, int row) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void TextGrid::setCell(int column, int row, const QString& text)
{
    // Cells outside the grid are ignored, so no item is created for them.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    Filling filling(m_filling);
    itemAt(column, row)->setText(text);
}

QStringList TextGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << cell(c, row);
    return texts;
}

void TextGrid::setRowTexts(int row, const QStringList& texts)
{
    // Columns beyond the given texts are written empty and extra texts are dropped. For example,
    // two texts on a four-column grid blank columns 2 and 3.
    for (int c = 0; c < columnCount(); ++c)
        setCell(c, row, c < texts.size() ? texts[c] : QString());
}

void TextGrid::clearRows(int from)
{
    // Each cell is emptied through setCell under the guard, so clearing never counts as an edit.
    for (int r = from; r < rowCount(); ++r)
        setRowTexts(r, {});
}

int TextGrid::appendRow()
{
    setRowCount(rowCount() + 1);
    return rowCount() - 1;
}

void TextGrid::setFixedColumnLook(int column, const QColor& background)
{
    if (!m_fixedColumns.contains(column))
        m_fixedColumns << column;
    m_fixedColumnBackground = background;
    // Only data rows change now. The column and colour are also stored so that itemAt gives the
    // look to items made later. m_fixedColumnBackground is a single colour, so items created
    // afterwards in any fixed column take the colour of the latest call.
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        QTableWidgetItem* it = itemAt(column, r);
        Filling filling(m_filling);
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        it->setBackground(background);
        it->setTextAlignment(Qt::AlignCenter);
    }
}

void TextGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // The alignment is stored with vertical centring added and applied to every existing row,
    // caption rows included.
    m_alignment.insert(column, alignment | Qt::AlignVCenter);
    Filling filling(m_filling);
    for (int r = 0; r < rowCount(); ++r)
        itemAt(column, r)->setTextAlignment(alignment | Qt::AlignVCenter);
}

void TextGrid::centreAllCells()
{
    // Covers only the columns that exist now.
    for (int c = 0; c < columnCount(); ++c)
        setColumnAlignment(c, Qt::AlignHCenter);
}

void TextGrid::onItemChanged(QTableWidgetItem* item)
{
    if (m_filling || !item)
        return;
    m_modified = true;
    emit cellEdited(item->column(), item->row());
}

}  // namespace platform
