#include "GridFooter.h"

#include "Dataset.h"
#include "DatasetModel.h"

#include <QHeaderView>
#include <QLabel>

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
    connect(model, &DatasetModel::columnsChanged, this, [this] {
        syncCells();
        recalculate();
    });
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::relayout);
    syncCells();
}

void GridFooter::setSummary(const QString& fieldName, const ColumnSummary& summary)
{
    if (summary.kind == SummaryKind::None)
        m_summaries.remove(fieldName.toLower());
    else
        m_summaries.insert(fieldName.toLower(), summary);
    recalculate();
}

ColumnSummary GridFooter::summary(const QString& fieldName) const
{
    return m_summaries.value(fieldName.toLower());
}

QString GridFooter::text(const QString& fieldName) const
{
    const int column = m_model->columnOfField(fieldName);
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
    return QSize(0, fontMetrics().height() + 8);
}

void GridFooter::syncCells()
{
    const int count = m_model->columnCount();
    while (m_cells.size() > count)
        delete m_cells.takeLast();
    while (m_cells.size() < count) {
        auto* cell = new QLabel(this);
        cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setContentsMargins(2, 0, 4, 0);
        m_cells << cell;
    }
    for (int column = 0; column < count; ++column)
        m_cells[column]->setObjectName(QStringLiteral("Footer_") + m_model->columns()[column].fieldName);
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
        cell->setGeometry(offset + m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column),
                          height());
        cell->show();
    }
}

void GridFooter::recalculate()
{
    Dataset* ds = m_model->dataset();
    for (int column = 0; column < m_cells.size(); ++column) {
        const auto it = m_summaries.constFind(m_model->columns()[column].fieldName.toLower());
        const bool shown = ds && it != m_summaries.constEnd();
        m_cells[column]->setText(shown ? it->text(*ds, m_model->fieldIndexOf(column)) : QString());
    }
}

}  // namespace platform
