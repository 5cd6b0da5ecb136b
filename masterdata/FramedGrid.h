#pragma once
// A read-mostly grid as the employee and statistics-section windows have
// it: the grid control (a frame) holding its table view, each with its own
// name, dressed in named styles of the data module.
#include "GridStyle.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace platform {
class DataGrid;
}

namespace masterdata {

struct FramedGrid {
    QWidget* frame = nullptr;
    platform::DataGrid* view = nullptr;
};

FramedGrid NewFramedGrid(const QString& frameName, const QString& viewName, QWidget* parent,
                         std::initializer_list<std::pair<platform::GridStyleRole, const char*>> styles);

}  // namespace masterdata
