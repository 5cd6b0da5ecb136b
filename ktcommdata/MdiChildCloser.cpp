/*
 * Closes the sub-windows of the main window's MDI area and returns how many closed. The area is
 * taken from the active window if that is a main window holding one. Otherwise it comes from the
 * first visible top-level main window with an area, and failing that the first hidden one.
 * Children that refuse to close are not counted.
 */
#include "MdiChildCloser.h"

#include <QApplication>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace ktcommdata {

namespace {

QMdiArea* mdiAreaOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

QMdiArea* mainMdiArea()
{
    if (QMdiArea* area = mdiAreaOf(QApplication::activeWindow()))
        return area;
    QMdiArea* hidden = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QMdiArea* area = mdiAreaOf(window);
        if (area && window->isVisible())
            return area;
        if (area && !hidden)
            hidden = area;
    }
    return hidden;
}

}  // namespace

int closeMainWindowChildren()
{
    QMdiArea* area = mainMdiArea();
    if (!area)
        return 0;
    // Guarded: a child that closes may take others with it.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* child : area->subWindowList())
        children << child;
    int closed = 0;
    for (const QPointer<QMdiSubWindow>& child : children) {
        // A child already deleted by an earlier close is null here and is skipped uncounted.
        if (child && child->close())
            ++closed;
    }
    return closed;
}

}  // namespace ktcommdata
