#pragma once
// The first-activation hooks of the framework's windows (InitData, then
// InitView), run once. The pending flag is cleared before they run: a
// message box a hook shows deactivates and reactivates the window, and that
// activation must not run them again. A failure is shown as errorTitle, "\r"
// and its text, unless it was reported already (KtError::reported).
#include <QString>

#include <functional>

namespace framework {

/// Runs the hooks when pending is set (and clears it); false when they had run already.
bool RunFirstActivation(bool& pending, const QString& errorTitle, const std::function<void()>& hooks);

}  // namespace framework
