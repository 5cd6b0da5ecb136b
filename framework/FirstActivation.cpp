#include "FirstActivation.h"

#include "KtError.h"
#include "PlainMessage.h"

namespace framework {

bool RunFirstActivation(bool& pending, const QString& errorTitle, const std::function<void()>& hooks)
{
    if (!pending)
        return false;
    pending = false;
    try {
        hooks();
    } catch (const KtError& e) {
        if (!e.reported())
            ShowPlainMessage(errorTitle + u'\r' + e.message());
    } catch (const std::exception& e) {
        ShowPlainMessage(errorTitle + u'\r' + ErrorText(e));
    }
    return true;
}

}  // namespace framework
