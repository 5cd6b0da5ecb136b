#pragma once
// The programs' style: the platform's own, except that the pictures Qt's
// widgets ask for as they are built but seldom show (the extension arrows
// of menu bars and toolbars, a dock panel's close and float buttons) are
// made on their first use (DeferredIconEngine.h): making the first of them
// loads every image-format plugin on the machine, a few milliseconds of
// every start. What the windows show is unchanged.
#include <QProxyStyle>

namespace platform {

class ApplicationStyle : public QProxyStyle {
public:
    /// Puts the style over the application's current one (once).
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
};

}  // namespace platform
