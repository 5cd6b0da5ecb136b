#include "ProgramStartup.h"

#include "ApplicationSetup.h"
#include "TFrm_Advertise.h"
#include "TFrm_BaseMDI.h"

#include <QGuiApplication>

namespace framework {

void ShowStartupSplash(WaitClock& clock, const QString& applicationTitle)
{
    PrepareApplication();
    QGuiApplication::setApplicationDisplayName(applicationTitle);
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
