/*
 * Runs the framework's V1 start-up with a TFrm_MDI built for programFolder, binding its navigation
 * pictures through BindImages.
 */
#include "MedicinesStartup.h"

#include "ProgramStartup.h"

namespace medicines {

MedicinesProgram StartMedicines(framework::WaitClock& clock, const QString& programFolder)
{
    return framework::StartV1Program<TFrm_MDI>(
        clock, TFrm_MDI::applicationTitle(), [&] { return std::make_unique<TFrm_MDI>(nullptr, programFolder); },
        [](TFrm_MDI& window) { window.BindImages(); });
}

}  // namespace medicines
