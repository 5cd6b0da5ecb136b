#include "GridFit.h"

#include "DataGrid.h"

#include <QHeaderView>
#include <QScrollBar>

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

}  // namespace carewick
