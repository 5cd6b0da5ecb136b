#include "StatfoldStartup.h"

#include "PeriodSummary.h"

namespace statfold {

StatfoldProgram StartStatfold(const QString& programFolder, platform::ProgramLauncher* launcher)
{
    RegisterStatisticsFunctions();
    return framework::StartV2Program<TFrm_MDI>(TFrm_MDI::applicationTitle(), [&] {
        return std::make_unique<TFrm_MDI>(nullptr, programFolder, launcher);
    });
}

}  // namespace statfold
