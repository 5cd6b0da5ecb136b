/*
 * Starts the billing program through the framework's version-one start-up, building the main
 * window from the given program folder and launcher.
 */
#include "BillwrightStartup.h"

#include "ProgramStartup.h"

namespace billwright {

BillwrightProgram StartBillwright(framework::WaitClock& clock, const QString& programFolder,
                                  platform::ProgramLauncher* launcher)
{
    return framework::StartV1Program<TFrm_MDI>(clock, TFrm_MDI::applicationTitle(), [&] {
        return std::make_unique<TFrm_MDI>(nullptr, programFolder, launcher);
    });
}

}  // namespace billwright
