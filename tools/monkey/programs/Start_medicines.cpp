#include "ProgramStart.h"

#include "MedicinesStartup.h"
#include "WaitClock.h"

namespace monkey {

// The medicine register starts no other program.
RunningProgram startMedicines(const ProgramPlace& place)
{
    auto program = std::make_shared<medicines::MedicinesProgram>(
        medicines::StartMedicines(framework::WaitClock::system(), place.installation));
    return {program, program->mainWindow.get()};
}

}  // namespace monkey
