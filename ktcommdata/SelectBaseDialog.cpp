/*
 * Builds the picker dialog around a read-only Dataset that runs the PickerQuery's SQL, and a
 * DataGrid bound to that dataset. The constructor opens the rows with an empty search text, so
 * every row shows at first. Each edit of the search box rebinds the parameters and requeries. The
 * OK button follows the dataset's currentChanged and layoutReset signals. OK and activating a grid
 * row both accept only when a current row exists. The dialog keeps a reference to the query, so
 * the query must outlive it.
 */
#include "SelectBaseDialog.h"

#include "PickerCaptions.h"
#include "PickerQuery.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "DialogService.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ktcommdata {

namespace {

// Widths assume the PickerQuery order: position 1 is the name and gets the wide width, and every
// other column gets the narrow one.
QList<platform::GridColumn> gridColumns(const QStringList& columns)
{
    QList<platform::GridColumn> result;
    for (int i = 0; i < columns.size(); ++i) {
        platform::GridColumn c;
        c.name = columns[i];
        c.fieldName = columns[i];
        c.editable = false;
        c.caption = PickerColumnCaption(columns[i]);
        // The first two columns are always the key and the name.
        c.displayWidth = i == 1 ? 30 : 14;
        result << c;
    }
    return result;
}

}  // namespace

SelectBaseDialog::SelectBaseDialog(const PickerQuery& query, platform::Connection& connection, QWidget* parent)
    : QDialog(parent),
      m_query(query),
      m_rows(new platform::Dataset(&connection, this)),
      m_search(new QLineEdit(this)),
      m_grid(new platform::DataGrid(this)),
      m_ok(new QPushButton(QString::fromUtf8("确定"), this))
{
    setObjectName(QStringLiteral("Frm_SelectBase"));
    setWindowTitle(query.caption());
    resize(640, 420);

    m_rows->setObjectName(QStringLiteral("Qry_Base"));
    m_rows->setReadOnly(true);
    m_rows->setSql(query.sql());
    // The empty-text parameters set everyRow to 1, so the first open lists the whole table. A
    // database failure here propagates out of the constructor, unlike in search().
    for (auto [name, value] : query.params(QString()).asKeyValueRange())
        m_rows->setParam(name, value);
    m_rows->open();

    m_search->setObjectName(QStringLiteral("txt_Search"));
    m_search->setPlaceholderText(QString::fromUtf8("输入编码、名称或简码的开头"));
    m_grid->setObjectName(QStringLiteral("Grd_Base"));
    m_grid->setReadOnly(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumns(gridColumns(query.columns()));
    m_grid->setDataset(m_rows);
    m_ok->setObjectName(QStringLiteral("cmd_OK"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QString::fromUtf8("查找："), this));
    searchRow->addWidget(m_search, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &SelectBaseDialog::search);
    connect(m_grid, &QAbstractItemView::activated, this, &SelectBaseDialog::acceptCurrentRow);
    connect(m_ok, &QPushButton::clicked, this, &SelectBaseDialog::acceptCurrentRow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_rows, &platform::Dataset::currentChanged, this, &SelectBaseDialog::updateOk);
    connect(m_rows, &platform::Dataset::layoutReset, this, &SelectBaseDialog::updateOk);
    // Called once directly because open() ran before the signals were connected, so a current row
    // may already exist.
    updateOk();
    m_search->setFocus();
    // Runs last so the sum uses the columns already set on the grid.
    widenToColumns();
}

void SelectBaseDialog::widenToColumns()
{
    // Every column in view without scrolling sideways, as far as the screen allows.
    int columns = 0;
    for (int c = 0; c < m_grid->horizontalHeader()->count(); ++c)
        columns += m_grid->isColumnHidden(c) ? 0 : m_grid->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    // Example: columns of 300 and 150 pixels, plus the row header, both frame edges, the scroll
    // bar and the layout margins, give wanted. If that fits the screen, the dialog grows to it,
    // but it never shrinks below its current width.
    const int wanted = columns + m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth()
                       + m_grid->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    // With no screen the wanted width is used without a cap.
    const int room = screen() ? screen()->availableGeometry().width() : wanted;
    resize(std::max(width(), std::min(wanted, room)), height());
}

bool SelectBaseDialog::hasCurrentRow() const
{
    return m_rows->isOpen() && m_rows->hasCurrent();
}

QVariant SelectBaseDialog::currentValue(int column) const
{
    return m_rows->value(column);
}

void SelectBaseDialog::search(const QString& text)
{
    // A slot must not throw into the event loop: a failed search is shown
    // and the picker stays open.
    try {
        for (auto [name, value] : m_query.params(text).asKeyValueRange())
            m_rows->setParam(name, value);
        m_rows->requery();
        // Moves to the first match so that OK, Enter or activation apply to a row at the top of
        // the new results.
        m_rows->first();
    } catch (const platform::DbError& e) {
        platform::dialogs().failure(e.message(), windowTitle());
    } catch (const std::exception& e) {
        platform::dialogs().failure(QString::fromUtf8(e.what()), windowTitle());
    }
    updateOk();
}

bool SelectBaseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            // Moving through the rows without leaving the search box.
            QCoreApplication::sendEvent(m_grid, event);
            // Returning true keeps the key from the line edit itself, so only the grid's current
            // row moves.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SelectBaseDialog::updateOk()
{
    m_ok->setEnabled(hasCurrentRow());
}

void SelectBaseDialog::acceptCurrentRow()
{
    // Guards double-click and Enter on an empty grid, where there is no row to read.
    if (hasCurrentRow())
        accept();
}

}  // namespace ktcommdata
