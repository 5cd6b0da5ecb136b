#include "CarewickStartup.h"

#include "ProgramStartup.h"
#include "TDMain.h"

namespace carewick {

CarewickProgram StartCarewick()
{
    // This program creates its main window before the data module.
    CarewickProgram program;
    program.mainWindow = std::make_unique<TFrm_MDI>();
    framework::SetProgramMainWindow(*program.mainWindow);
    program.dataModule = framework::CreateServerDataModule(TFrm_MDI::applicationTitle());
    program.mainWindow->show();
    // Without a window manager the window may never be activated; the
    // configuration is read once either way.
    program.mainWindow->FormActivate();
    return program;
}

}  // namespace carewick
