#pragma once
// Runs a dataset operation started by the user (typing, a navigator button,
// a grid edit). A failure is shown through the dialog service (its sentences
// as the text, the engine's text and statement as details) and the
// operation stops there; an error shown already where it was raised
// (platform::alreadyReported) and an operation stopped by Dataset::abort()
// end silently. Returns whether it ran to its end.
#include <functional>

namespace platform {

bool runDataAction(const std::function<void()>& action);

}  // namespace platform
