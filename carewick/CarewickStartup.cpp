#include "CarewickStartup.h"

#include "TDMain.h"

#include <QGuiApplication>

namespace carewick {

CarewickProgram StartCarewick()
{
    QGuiApplication::setApplicationDisplayName(TFrm_MDI::applicationTitle());
    CarewickProgram program;
    program.mainWindow = std::make_unique<TFrm_MDI>();
    framework::Frm_MDI = program.mainWindow.get();
    program.dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Server);
    framework::DMain = program.dataModule.get();
    program.mainWindow->show();
    return program;
}

}  // namespace carewick
