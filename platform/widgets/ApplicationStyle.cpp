#include "ApplicationStyle.h"

#include "DeferredIconEngine.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace platform {

void ApplicationStyle::install()
{
    if (dynamic_cast<ApplicationStyle*>(QApplication::style()))
        return;
    // Over a new style of the application's kind; a style the factory cannot
    // make again (set by a program, not by name) is left as it is.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base)
        return;
    QApplication::setStyle(new ApplicationStyle(base));
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
        break;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // The option is only borrowed for this call (what it says of direction
    // the widget says too); the widget may be gone by the first paint.
    QPointer<QWidget> receiver(const_cast<QWidget*>(widget));
    QPointer<const QStyle> base(baseStyle());
    return DeferredIconEngine::icon([base, standardIcon, receiver] {
        return base ? base->standardIcon(standardIcon, nullptr, receiver.data()) : QIcon();
    });
}

}  // namespace platform
