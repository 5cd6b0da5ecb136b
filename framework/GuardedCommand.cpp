/*
 * Runs a command and turns any exception into at most one plain message box, returning whether the
 * command finished.
 */
#include "GuardedCommand.h"

#include "KtError.h"
#include "PlainMessage.h"
#include "ReportedError.h"

namespace framework {

bool RunCommand(const std::function<void()>& command, const QString& errorTitle)
{
    const auto show = [&errorTitle](const QString& text) {
        ShowPlainMessage(errorTitle.isEmpty() ? text : errorTitle + u'\r' + text);
    };
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        // An error its raising routine already showed is not shown again, but the result is still
        // false.
        if (!platform::alreadyReported(e))
            show(ErrorText(e));
    } catch (...) {
        show(QStringLiteral("发生了未知的错误，操作已停止。"));
    }
    return false;
}

}  // namespace framework
