#pragma once
// The start-up of the medicine register: the framework's start-up (title,
// splash, main window, data module) with this program's main window, whose
// navigation bar takes its pictures from the data module before it is
// shown. main() runs the event loop. No connection is opened here: the
// first query opens the main one.
#include "StartedProgram.h"
#include "TFrm_MDI.h"

#include <QString>

namespace framework {
class WaitClock;
}

namespace medicines {

using MedicinesProgram = framework::StartedProgram<TFrm_MDI>;

/// Runs the start-up up to the event loop. programFolder as for TFrm_MDI.
MedicinesProgram StartMedicines(framework::WaitClock& clock, const QString& programFolder = QString());

}  // namespace medicines
