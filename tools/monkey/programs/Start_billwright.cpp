/*
 * Starts billwright over the installation with the system clock and the given launcher; releasing
 * the shared pointer ends it.
 */
#include "ProgramStart.h"

#include "BillwrightStartup.h"
#include "WaitClock.h"

namespace monkey {

RunningProgram startBillwright(const ProgramPlace& place)
{
    auto program = std::make_shared<billwright::BillwrightProgram>(
        billwright::StartBillwright(framework::WaitClock::system(), place.installation, place.launcher));
    return {program, program->mainWindow.get()};
}

}  // namespace monkey
