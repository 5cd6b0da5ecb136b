#pragma once
// How wide a grid must be to show its visible columns side by side, so a
// window can make room for them instead of making the user scroll.
class QWidget;

namespace platform {
class DataGrid;
}

namespace carewick {

/// The grid's frame, row header, vertical scroll bar and visible columns, in
/// pixels (platform/widgets/GridRoom.h).
int WidthForColumns(const platform::DataGrid& grid);

/// Draws one read-only column per field of the grid's open dataset, as
/// drawColumns does, each widened to its caption and longest value in view.
void DrawFittedColumns(platform::DataGrid& grid);

/// Widens the window holding the grid (with the dialog or sub-window frame
/// it is shown in), within its screen or MDI area, until the grid's visible
/// columns stand side by side without scrolling. A maximised frame stays.
void WidenToColumns(QWidget& window, const platform::DataGrid& grid);

}  // namespace carewick
