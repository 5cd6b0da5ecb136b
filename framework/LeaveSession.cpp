/*
 * Decides whether the shown record may be left. It asks only when the session reports unsaved
 * changes, then lets the session settle that answer inside RunCommand under errorTitle.
 */
#include "LeaveSession.h"

#include "DialogService.h"
#include "GuardedCommand.h"

namespace framework {

bool LeaveSession(platform::Session& session, const QString& what, const QString& leaving, const QString& errorTitle)
{
    const platform::LeaveAnswer answer = session.hasUnsavedChanges()
                                             ? platform::dialogs().askToLeave(what, leaving)
                                             : platform::LeaveAnswer::Discard;
    // Starts false, so if settling fails inside RunCommand and the lambda never assigns, the
    // record is kept.
    bool mayLeave = false;
    RunCommand([&] { mayLeave = session.settle(answer); }, errorTitle);
    return mayLeave;
}

}  // namespace framework
