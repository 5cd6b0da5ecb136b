#include "PhotoDeskStartup.h"

#include "ApplicationSetup.h"

#include <QApplication>

namespace framegrab {

std::unique_ptr<TFrm_main> StartPhotoDesk(TFrm_main::Environment environment)
{
    QApplication::setApplicationName(QStringLiteral("澄川软件"));
    framework::PrepareApplication();
    auto window = std::make_unique<TFrm_main>(std::move(environment));
    window->show();
    // Without a window manager nothing activates a new window by itself.
    window->activateWindow();
    return window;
}

}  // namespace framegrab
