#pragma once
// The start-up of the photo desk: the application's title, Chinese standard
// dialogs and themed icons as in every program, then the capture window,
// shown and activated. main() then runs the event loop.
#include "TFrm_main.h"

#include <memory>

namespace framegrab {

std::unique_ptr<TFrm_main> StartPhotoDesk(TFrm_main::Environment environment);

}  // namespace framegrab
