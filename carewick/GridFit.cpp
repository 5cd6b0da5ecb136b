#include "GridFit.h"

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
    if (grid.verticalHeader()->isVisible())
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
    int wanted = window.width() + missing;
    if (const QScreen* shownOn = window.screen())
        wanted = std::min(wanted, shownOn->availableGeometry().width());
    if (wanted > window.width())
        window.resize(wanted, window.height());
}

}  // namespace carewick
