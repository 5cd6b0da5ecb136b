#pragma once
// For the length of a long refresh: the grid stops painting and the wait
// cursor shows; both come back however the refresh ends (a scope guard).
#include "WaitCursor.h"

class QWidget;

namespace platform {

class BusyGrid {
public:
    explicit BusyGrid(QWidget* grid);
    ~BusyGrid();
    BusyGrid(const BusyGrid&) = delete;
    BusyGrid& operator=(const BusyGrid&) = delete;

private:
    QWidget* m_grid;
    WaitCursor m_wait;
};

}  // namespace platform
