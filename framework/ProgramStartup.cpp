#include "ProgramStartup.h"

#include "TFrm_Advertise.h"
#include "TFrm_BaseMDI.h"

#include "DataErrorReporter.h"
#include "DialogService.h"

#include <QGuiApplication>

namespace framework {

void ShowStartupSplash(WaitClock& clock, const QString& applicationTitle)
{
    QGuiApplication::setApplicationDisplayName(applicationTitle);
    // Failures of work the data layer does on its own (a detail following
    // its master) reach the user as the other data errors do.
    platform::setDataErrorReporter([](const QString& message) { platform::dialogs().error(message); });
    TFrm_Advertise::ShowSplash(clock);
}

std::unique_ptr<TDMain> CreateDataModuleFor(TFrm_BaseMDI& mainWindow)
{
    Frm_MDI = &mainWindow;
    // The data module takes its connection strings from the main window.
    auto dataModule = std::make_unique<TDMain>(TDM_Base::Layout::Billing);
    DMain = dataModule.get();
    return dataModule;
}

}  // namespace framework
