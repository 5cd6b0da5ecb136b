/*
 * Starts the photo desk over the installation's framegrab folder; the returned main window is
 * itself the program object.
 */
#include "ProgramStart.h"

#include "PhotoDeskStartup.h"

namespace monkey {

RunningProgram startFramegrab(const ProgramPlace& place)
{
    std::shared_ptr<framegrab::TFrm_main> window =
        framegrab::StartPhotoDesk({place.installation + QStringLiteral("framegrab"), nullptr, place.launcher, {}});
    return {window, window.get()};
}

}  // namespace monkey
