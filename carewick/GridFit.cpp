#include "GridFit.h"

#include "ChildWindowHost.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "GridColumn.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace carewick {

int WidthForColumns(const platform::DataGrid& grid)
{
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    // Counted before the window is shown too: isVisible() is false until then.
    if (grid.verticalHeader()->isVisibleTo(&grid))
        width += grid.verticalHeader()->sizeHint().width();
    for (int column = 0; column < grid.horizontalHeader()->count(); ++column)
        if (!grid.isColumnHidden(column))
            width += grid.columnWidth(column);
    return width;
}

void DrawFittedColumns(platform::DataGrid& grid)
{
    QList<platform::GridColumn> columns = platform::GridColumn::fromFields(*grid.dataset(), false);
    for (platform::GridColumn& column : columns)
        column.fitToContents = true;
    grid.setColumns(columns);
}

void WidenToColumns(QWidget& window, const platform::DataGrid& grid)
{
    if (window.layout())
        window.layout()->activate();  // the grid's width as the window will show it
    const int missing = WidthForColumns(grid) - grid.width();
    if (missing <= 0)
        return;
    // A window shown in a frame (a dialog, an MDI sub-window) widens with
    // its frame: widened alone, its right part would lie beyond the frame's
    // edge, out of sight, with nothing to scroll it into view.
    QWidget* outer = platform::ChildWindowHost::frameOf(&window);
    if (!outer)
        outer = &window;
    if (outer->isMaximized() || outer->isFullScreen())
        return;
    int room = outer->width() + missing;
    if (outer->isWindow()) {
        if (const QScreen* shownOn = outer->screen())
            room = std::min(room, shownOn->availableGeometry().width());
    } else if (const QWidget* area = outer->parentWidget()) {
        room = std::min(room, area->width());
    }
    if (room > outer->width()) {
        outer->resize(room, outer->height());
        if (outer->layout())
            outer->layout()->activate();
    }
}

}  // namespace carewick
