#include "DockSeparatorStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace platform {

// Over a style of the application's own kind (the proxy owns it).
DockSeparatorStyle::DockSeparatorStyle(int width)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_width(width)
{
}

void DockSeparatorStyle::apply(QWidget& mainWindow, int width)
{
    auto* style = new DockSeparatorStyle(width);
    style->setParent(&mainWindow);
    mainWindow.setStyle(style);
}

int DockSeparatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DockWidgetSeparatorExtent)
        return m_width;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace platform
