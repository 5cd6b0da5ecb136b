#include "GridRoom.h"

#include "ChildWindowHost.h"
#include "DataGrid.h"
#include "GridFooter.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace platform {

int WidthForColumns(const DataGrid& grid)
{
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    // isVisibleTo: before the window is shown isVisible() is false.
    if (grid.verticalHeader()->isVisibleTo(&grid))
        width += grid.verticalHeader()->sizeHint().width();
    for (int column = 0; column < grid.horizontalHeader()->count(); ++column)
        if (!grid.isColumnHidden(column))
            width += grid.columnWidth(column);
    return width;
}

int HeightForRows(const DataGrid& grid, int rows)
{
    int height = 2 * grid.frameWidth() + rows * grid.verticalHeader()->defaultSectionSize();
    if (grid.horizontalHeader()->isVisibleTo(&grid))
        height += grid.horizontalHeader()->sizeHint().height();
    if (grid.footer() && grid.footer()->isVisibleTo(&grid))
        height += grid.footer()->sizeHint().height();
    return height;
}

namespace {

/// Grows the window's frame (or the window) by `missing`, within its room.
void growBy(QWidget& window, QSize missing)
{
    // Grown alone inside its frame, the window's right part would lie
    // beyond the frame's edge, out of sight, with nothing to scroll.
    QWidget* outer = ChildWindowHost::frameOf(&window);
    if (!outer)
        outer = &window;
    if (outer->isMaximized() || outer->isFullScreen())
        return;
    QSize room = outer->size() + missing;
    if (outer->isWindow()) {
        if (const QScreen* shownOn = outer->screen())
            room = room.boundedTo(shownOn->availableGeometry().size());
    } else if (const QWidget* area = outer->parentWidget()) {
        room = room.boundedTo(area->size());
    }
    room = room.expandedTo(outer->size());
    if (room != outer->size()) {
        outer->resize(room);
        if (outer->layout())
            outer->layout()->activate();
    }
    if (window.layout())
        window.layout()->activate();
}

}  // namespace

void GrowToShow(QWidget& window, const DataGrid& grid, QSize wanted)
{
    if (window.layout())
        window.layout()->activate();  // the grid's size as the window will show it
    if (wanted.width() > grid.width())
        growBy(window, QSize(wanted.width() - grid.width(), 0));
    // Columns that still do not fit bring the horizontal scroll bar, which
    // takes its height from the rows.
    if (wanted.height() > 0 && wanted.width() > grid.width())
        wanted.rheight() += grid.horizontalScrollBar()->sizeHint().height();
    if (wanted.height() > grid.height())
        growBy(window, QSize(0, wanted.height() - grid.height()));
}

}  // namespace platform
