#include "BusyGrid.h"

#include <QApplication>
#include <QWidget>

namespace platform {

BusyGrid::BusyGrid(QWidget* grid) : m_grid(grid)
{
    m_grid->setUpdatesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyGrid::~BusyGrid()
{
    QApplication::restoreOverrideCursor();
    m_grid->setUpdatesEnabled(true);
}

}  // namespace platform
