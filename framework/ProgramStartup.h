#pragma once
// The start-up of a version-1 program, in this order: the application's
// title, the splash for two seconds, the main window (the global Frm_MDI),
// then the data module (the global DMain, billing layout), which copies the
// main window's connection strings; then the program's own last step, and
// the main window is shown. No connection is opened here. main() then runs
// the event loop:
//
//     QApplication app(argc, argv);
//     const auto program = StartV1Program<TFrm_MDI>(WaitClock::system(), TFrm_MDI::applicationTitle(),
//                                                 [] { return std::make_unique<TFrm_MDI>(); });
//     return app.exec();
//
// A version-2 program (statistics, case records) shows no splash and
// creates its data module (server layout) first, then its main window; the
// main window reads the configuration into the data module's connections on
// its first activation (StartV2Program).
#include "StartedProgram.h"

#include <QString>

#include <functional>
#include <memory>

namespace framework {

class TFrm_BaseMDI;
class WaitClock;

/// The application's title, then the splash, waiting on the clock.
void ShowStartupSplash(WaitClock& clock, const QString& applicationTitle);
/// Makes the window the global Frm_MDI and creates the data module, the global DMain.
std::unique_ptr<TDMain> CreateDataModuleFor(TFrm_BaseMDI& mainWindow);

/// The application's title, then the data module in the server layout (the global DMain).
std::unique_ptr<TDMain> CreateServerDataModule(const QString& applicationTitle);
/// Makes the window the global Frm_MDI.
void SetProgramMainWindow(TFrm_BaseMDI& mainWindow);

template <typename MainWindow>
StartedProgram<MainWindow> StartV1Program(WaitClock& clock, const QString& applicationTitle,
                                        const std::function<std::unique_ptr<MainWindow>()>& createMainWindow,
                                        const std::function<void(MainWindow&)>& beforeShow = {})
{
    ShowStartupSplash(clock, applicationTitle);
    StartedProgram<MainWindow> program;
    program.mainWindow = createMainWindow();
    program.dataModule = CreateDataModuleFor(*program.mainWindow);
    if (beforeShow)
        beforeShow(*program.mainWindow);
    program.mainWindow->show();
    return program;
}

/// The start-up of a version-2 program: the application's title, the data
/// module (server layout, no connection set), the main window (Frm_MDI),
/// the program's own last step, then the window shown.
template <typename MainWindow>
StartedProgram<MainWindow> StartV2Program(const QString& applicationTitle,
                                          const std::function<std::unique_ptr<MainWindow>()>& createMainWindow,
                                          const std::function<void(MainWindow&)>& beforeShow = {})
{
    StartedProgram<MainWindow> program;
    program.dataModule = CreateServerDataModule(applicationTitle);
    program.mainWindow = createMainWindow();
    SetProgramMainWindow(*program.mainWindow);
    if (beforeShow)
        beforeShow(*program.mainWindow);
    program.mainWindow->show();
    return program;
}

}  // namespace framework
