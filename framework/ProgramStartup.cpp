#include "ProgramStartup.h"

#include "ApplicationSetup.h"
#include "Connection.h"
#include "TFrm_Advertise.h"
#include "TFrm_BaseMDI.h"

#include "DataErrorReporter.h"
#include "DialogService.h"
#include "ProgramTitle.h"

namespace framework {

void ShowStartupSplash(WaitClock& clock, const QString& applicationTitle)
{
    PrepareApplication();
    platform::SetProgramTitle(applicationTitle);
    // Failures of work the data layer does on its own (a detail following
    // its master) reach the user as the other data errors do.
    platform::setDataErrorReporter([](const QString& message) { platform::dialogs().failure(message); });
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

std::unique_ptr<TDMain> CreateServerDataModule(const QString& applicationTitle)
{
    PrepareApplication();
    platform::SetProgramTitle(applicationTitle);
    auto dataModule = std::make_unique<TDMain>(TDM_Base::Layout::Server);
    DMain = dataModule.get();
    return dataModule;
}

void SetProgramMainWindow(TFrm_BaseMDI& mainWindow)
{
    Frm_MDI = &mainWindow;
    // The server layout's connections find the embedded engine's databases
    // below the installation folder the main window found.
    if (DMain) {
        for (platform::Connection* conn : {DMain->Conn_Main, DMain->Conn_Local})
            conn->setBasePath(mainWindow.sBasePath);
    }
}

}  // namespace framework
