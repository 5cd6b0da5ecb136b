/*
 * Keeps one right-aligned label per model column under the grid, placed over the matching header
 * section. Summaries live in m_summaries and their computed texts in m_texts, both keyed by
 * lower-cased field name. A model reset or any row or value change clears m_texts through
 * recalculate, while columnsChanged only resyncs the labels and lets showTexts compute what is
 * missing. Header resize, move and geometry signals call relayout.
 */
#include "GridFooter.h"

#include "Dataset.h"
#include "DatasetModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QSet>

namespace platform {

GridFooter::GridFooter(DatasetModel* model, QHeaderView* header, QWidget* parent)
    : QFrame(parent), m_model(model), m_header(header)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto recalc = [this] { recalculate(); };
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        syncCells();
        recalculate();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, recalc);
    connect(model, &QAbstractItemModel::rowsRemoved, this, recalc);
    connect(model, &QAbstractItemModel::dataChanged, this, recalc);
    // Every reset is followed by columnsChanged; new columns over the same
    // data need only the texts of fields not shown before.
    connect(model, &DatasetModel::columnsChanged, this, [this] {
        syncCells();
        showTexts();
    });
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::relayout);
    syncCells();
}

void GridFooter::setSummary(const QString& fieldName, const ColumnSummary& summary)
{
    const QString key = fieldName.toLower();
    const auto current = m_summaries.constFind(key);
    const bool had = current != m_summaries.constEnd();
    // Nothing to do when clearing a field that has no summary, or when setting the summary it
    // already has.
    if (summary.kind == SummaryKind::None ? !had : had && *current == summary)
        return;  // the cells show it already
    if (summary.kind == SummaryKind::None)
        m_summaries.remove(key);
    else
        m_summaries.insert(key, summary);
    // Only this field's cached text is dropped, so showTexts recomputes it alone.
    m_texts.remove(key);
    showTexts();
}

ColumnSummary GridFooter::summary(const QString& fieldName) const
{
    return m_summaries.value(fieldName.toLower());
}

QString GridFooter::text(const QString& fieldName) const
{
    const int column = m_model->columnOfField(fieldName);
    // Empty when the field has no column or the labels have not caught up with the columns.
    return column >= 0 && column < m_cells.size() ? m_cells[column]->text() : QString();
}

void GridFooter::setFooterStyle(const GridStyle& style)
{
    QPalette pal = palette();
    if (style.background.isValid())
        pal.setColor(QPalette::Button, style.background);
    if (style.textColor.isValid())
        pal.setColor(QPalette::WindowText, style.textColor);
    setPalette(pal);
    if (style.font)
        setFont(*style.font);
    updateGeometry();
}

QSize GridFooter::sizeHint() const
{
    // The width of 0 leaves the width to the grid's layout; the height fits one text line plus 8
    // pixels.
    return QSize(0, fontMetrics().height() + 8);
}

void GridFooter::syncCells()
{
    const int count = m_model->columnCount();
    // Labels are children of the footer, so deleting the surplus ones removes them from the screen
    // too.
    while (m_cells.size() > count)
        delete m_cells.takeLast();
    while (m_cells.size() < count) {
        auto* cell = new QLabel(this);
        cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setContentsMargins(2, 0, 4, 0);
        m_cells << cell;
    }
    QSet<QString> shown;
    for (int column = 0; column < count; ++column) {
        const QString& field = m_model->columns()[column].fieldName;
        m_cells[column]->setObjectName(QStringLiteral("Footer_") + field);
        shown.insert(field.toLower());
    }
    // A field without a column gets no change notices: its text would go stale.
    m_texts.removeIf([&shown](QHash<QString, QString>::iterator entry) { return !shown.contains(entry.key()); });
    relayout();
}

void GridFooter::relayout()
{
    // The header scrolls with the data; its sections give each cell's place.
    const int offset = m_header->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    for (int column = 0; column < m_cells.size(); ++column) {
        QLabel* cell = m_cells[column];
        if (column >= m_header->count() || m_header->isSectionHidden(column)) {
            cell->hide();
            continue;
        }
        // sectionViewportPosition already includes the horizontal scroll, so the cells move with
        // the data.
        cell->setGeometry(offset + m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column),
                          height());
        cell->show();
    }
}

void GridFooter::recalculate()
{
    m_texts.clear();
    showTexts();
}

void GridFooter::showTexts()
{
    Dataset* ds = m_model->dataset();
    for (int column = 0; column < m_cells.size(); ++column) {
        const QString key = m_model->columns()[column].fieldName.toLower();
        const auto summary = m_summaries.constFind(key);
        // Without a dataset, or without a summary for this field, the cell is cleared.
        if (!ds || summary == m_summaries.constEnd()) {
            m_cells[column]->setText(QString());
            continue;
        }
        auto text = m_texts.constFind(key);
        // Two columns bound to the same field share one key, so the summary is computed once and
        // shown in both.
        if (text == m_texts.constEnd())
            text = m_texts.insert(key, summary->text(*ds, m_model->fieldIndexOf(column)));
        m_cells[column]->setText(*text);
    }
}

}  // namespace platform
