/*
 * Arranges items in wrapping rows. arrange() does both jobs: with place false it only measures,
 * serving heightForWidth, and setGeometry calls it with place true to set each item's rectangle.
 * Items reporting isEmpty(), such as hidden widgets, take no room in rows, size hint or minimum.
 * The layout owns its items and deletes them when destroyed.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace platform {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(2, 2, 2, 2);
    setSpacing(2);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? spacing() : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    // Rows first, so that each item can be centred in the height of its row.
    QList<QList<QLayoutItem*>> rows(1);
    int x = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // An item wraps only when its row already holds one, so an item wider than the area sits
        // alone rather than leaving an empty row. Area 100, spacing 2, widths 40, 40, 40: the
        // third would end at 124, so it starts row two.
        if (x > 0 && x + spacing() + w > area.width()) {
            rows.append(QList<QLayoutItem*>());
            x = 0;
        }
        x += (x > 0 ? spacing() : 0) + w;
        rows.last().append(item);
    }
    int y = area.y();
    for (const QList<QLayoutItem*>& row : rows) {
        int rowHeight = 0;
        for (const QLayoutItem* item : row)
            rowHeight = std::max(rowHeight, item->sizeHint().height());
        int left = area.x();
        for (QLayoutItem* item : row) {
            const QSize hint = item->sizeHint();
            if (place)
                item->setGeometry(QRect(QPoint(left, y + (rowHeight - hint.height()) / 2), hint));
            left += hint.width() + spacing();
        }
        y += rowHeight + (rowHeight > 0 ? spacing() : 0);
    }
    // The spacing after the last row is taken back and margins added: two 24-high rows, spacing
    // and margins 2, give y = 54 and 54 - 2 - 2 + 4 = 54.
    return y - area.y() - (y > area.y() ? spacing() : 0) + m.top() + m.bottom();
}

}  // namespace platform
