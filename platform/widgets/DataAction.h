#pragma once
// Runs a dataset operation started by the user (typing, a navigator button,
// a grid edit). A failure is shown through the dialog service and the
// operation stops there; an operation stopped by Dataset::abort() ends
// silently. Returns whether it ran to its end.
#include <functional>

namespace platform {

bool runDataAction(const std::function<void()>& action);

}  // namespace platform
