/*
 * Starts statfold over the installation with the given launcher; releasing the returned shared
 * pointer ends it.
 */
#include "ProgramStart.h"

#include "StatfoldStartup.h"

namespace monkey {

RunningProgram startStatfold(const ProgramPlace& place)
{
    auto program =
        std::make_shared<statfold::StatfoldProgram>(statfold::StartStatfold(place.installation, place.launcher));
    return {program, program->mainWindow.get()};
}

}  // namespace monkey
