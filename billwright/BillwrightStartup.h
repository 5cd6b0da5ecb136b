#pragma once
// The start-up of the outpatient billing program, in this order: the
// application title, the splash for two seconds, the main window (the
// global Frm_MDI), then the data module (the global DMain), which copies
// the main window's connection strings. main() then runs the event loop.
#include <QString>

#include <memory>

namespace framework {
class TDMain;
class WaitClock;
}  // namespace framework

namespace billwright {

class ProgramLauncher;
class TFrm_MDI;

/// The program's two long-lived objects. The main window goes first when
/// the program ends, while the data module's connections still exist.
struct BillwrightProgram {
    std::unique_ptr<framework::TDMain> dataModule;
    std::unique_ptr<TFrm_MDI> mainWindow;

    BillwrightProgram();
    BillwrightProgram(BillwrightProgram&&) noexcept;
    BillwrightProgram& operator=(BillwrightProgram&&) noexcept;
    ~BillwrightProgram();
};

/// Runs the start-up up to the event loop and shows the main window.
/// programFolder and launcher as for TFrm_MDI (defaults: the real ones).
BillwrightProgram StartBillwright(framework::WaitClock& clock, const QString& programFolder = QString(),
                                  ProgramLauncher* launcher = nullptr);

}  // namespace billwright
