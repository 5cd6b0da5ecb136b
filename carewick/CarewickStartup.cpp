#include "CarewickStartup.h"

#include "ApplicationSetup.h"
#include "ProgramStartup.h"
#include "TDMain.h"

namespace carewick {

CarewickProgram StartCarewick(const std::function<std::unique_ptr<TFrm_MDI>()>& createMainWindow)
{
    // The application is prepared (translations, icon theme, style) before
    // any window exists; this program then creates its main window before
    // the data module.
    framework::PrepareApplication();
    CarewickProgram program;
    program.mainWindow = createMainWindow ? createMainWindow() : std::make_unique<TFrm_MDI>();
    framework::SetProgramMainWindow(*program.mainWindow);
    program.dataModule = framework::CreateServerDataModule(TFrm_MDI::applicationTitle());
    program.mainWindow->show();
    // Without a window manager the window may never be activated; the
    // configuration is read once either way.
    program.mainWindow->FormActivate();
    return program;
}

}  // namespace carewick
