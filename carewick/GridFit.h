#pragma once
// How wide a grid must be to show its visible columns side by side, so a
// window can make room for them instead of making the user scroll.
namespace platform {
class DataGrid;
}

namespace carewick {

/// The grid's frame, row header, vertical scroll bar and visible columns, in pixels.
int WidthForColumns(const platform::DataGrid& grid);

}  // namespace carewick
