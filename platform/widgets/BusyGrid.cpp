/*
 * Stops the grid's painting while the guard lives; the destructor turns painting back on.
 */
#include "BusyGrid.h"

#include <QWidget>

namespace platform {

BusyGrid::BusyGrid(QWidget* grid) : m_grid(grid)
{
    m_grid->setUpdatesEnabled(false);
}

BusyGrid::~BusyGrid()
{
    m_grid->setUpdatesEnabled(true);
}

}  // namespace platform
