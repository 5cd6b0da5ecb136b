#include "DataAction.h"

#include "DbError.h"
#include "DialogService.h"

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
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        dialogs().error(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace platform
