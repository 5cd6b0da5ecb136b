#pragma once
// Start-up of the case-record program: the application's title, the main
// window (the global Frm_MDI), then the data module in the server layout
// (the global DMain); the window is shown and its first activation reads
// the configuration.
#include "StartedProgram.h"
#include "TFrm_MDI.h"

namespace carewick {

using CarewickProgram = framework::StartedProgram<TFrm_MDI>;

CarewickProgram StartCarewick();

}  // namespace carewick
