#include "ProgramStart.h"

#include "CarewickStartup.h"

namespace monkey {

// The case-record program starts no other program.
RunningProgram startCarewick(const ProgramPlace& place)
{
    const QString folder = place.installation;
    auto program = std::make_shared<carewick::CarewickProgram>(
        carewick::StartCarewick([folder] { return std::make_unique<carewick::TFrm_MDI>(nullptr, folder); }));
    return {program, program->mainWindow.get()};
}

}  // namespace monkey
