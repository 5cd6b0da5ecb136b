#pragma once
// A started program's two long-lived objects: its main window (the global
// Frm_MDI) and its data module (the global DMain). The main window goes
// first when the program ends, while the data module's connections still
// exist. StartV1Program (ProgramStartup.h) makes one.
#include "TDMain.h"

#include <memory>

namespace framework {

template <typename MainWindow>
struct StartedProgram {
    std::unique_ptr<TDMain> dataModule;
    std::unique_ptr<MainWindow> mainWindow;

    StartedProgram() = default;
    StartedProgram(StartedProgram&&) noexcept = default;
    StartedProgram& operator=(StartedProgram&&) noexcept = default;
    ~StartedProgram()
    {
        mainWindow.reset();
        dataModule.reset();
    }
};

}  // namespace framework
