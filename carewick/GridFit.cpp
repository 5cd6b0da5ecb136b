/*
 * Thin wrappers over the platform grid-room helpers: one measures the width a grid's columns need,
 * one redraws the columns fitted to their contents, and one grows the window to that measured
 * width.
 */
#include "GridFit.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridColumn.h"
#include "GridRoom.h"

namespace carewick {

int WidthForColumns(const platform::DataGrid& grid)
{
    return platform::WidthForColumns(grid);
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
    platform::GrowToShow(window, grid, QSize(platform::WidthForColumns(grid), 0));
}

}  // namespace carewick
