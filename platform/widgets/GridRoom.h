#pragma once
// How much room a grid needs to show its columns side by side and a number
// of rows one under the other, and a window that makes that room by growing
// (with the dialog or sub-window frame it is shown in) instead of making the
// user scroll or leaving part of itself beyond its frame's edge.
#include <QSize>

class QWidget;

namespace platform {

class DataGrid;

/// The grid's frame, row header, vertical scroll bar and visible columns, in
/// pixels (the row header counted whether or not the grid is shown yet).
int WidthForColumns(const DataGrid& grid);

/// The grid's frame, column header, `rows` rows and footer, in pixels.
int HeightForRows(const DataGrid& grid, int rows);

/// Grows the window holding the grid until the grid is at least `wanted`
/// large, within the screen (a window or dialog) or the MDI area (a
/// sub-window). A window shown in a frame grows with its frame; a maximised
/// frame stays. Never shrinks.
void GrowToShow(QWidget& window, const DataGrid& grid, QSize wanted);

}  // namespace platform
