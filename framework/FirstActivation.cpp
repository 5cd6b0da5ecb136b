/*
 * Runs the first-activation hooks once through RunCommand, clearing the pending flag before they
 * run so a re-entrant activation skips them.
 */
#include "FirstActivation.h"

#include "GuardedCommand.h"

namespace framework {

bool RunFirstActivation(bool& pending, const QString& errorTitle, const std::function<void()>& hooks)
{
    if (!pending)
        return false;
    pending = false;
    RunCommand(hooks, errorTitle);
    return true;
}

}  // namespace framework
