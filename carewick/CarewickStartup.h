#pragma once
// Start-up of the case-record program: the application prepared
// (framework::PrepareApplication), the application's title, the main
// window (the global Frm_MDI), then the data module in the server layout
// (the global DMain); the window is shown and its first activation reads
// the configuration.
#include "StartedProgram.h"
#include "TFrm_MDI.h"

#include <functional>
#include <memory>

namespace carewick {

using CarewickProgram = framework::StartedProgram<TFrm_MDI>;

/// createMainWindow: the main window (the program's own when empty).
CarewickProgram StartCarewick(const std::function<std::unique_ptr<TFrm_MDI>()>& createMainWindow = {});

}  // namespace carewick
