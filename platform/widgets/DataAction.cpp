#include "DataAction.h"

#include "DbError.h"
#include "DialogService.h"
#include "ReportedError.h"

#include <QString>

namespace platform {

bool runDataAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const AbortSignal&) {
        return false;
    } catch (const DbError& e) {
        dialogs().failure(e.message());
    } catch (const std::exception& e) {
        // Shown where it was raised already: one failure, one box.
        if (!alreadyReported(e))
            dialogs().failure(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace platform
