#pragma once
// The start-up of the outpatient billing program: the framework's start-up
// (title, splash, main window, data module) with this program's main window.
// main() then runs the event loop.
#include "StartedProgram.h"
#include "TFrm_MDI.h"

#include <QString>

namespace framework {
class WaitClock;
}

namespace platform {
class ProgramLauncher;
}

namespace billwright {

using BillwrightProgram = framework::StartedProgram<TFrm_MDI>;

/// Runs the start-up up to the event loop and shows the main window.
/// programFolder and launcher as for TFrm_MDI (defaults: the real ones).
BillwrightProgram StartBillwright(framework::WaitClock& clock, const QString& programFolder = QString(),
                                  platform::ProgramLauncher* launcher = nullptr);

}  // namespace billwright
