/*
 * Shows the statistics windows' messages through the platform dialog service, with no icon and
 * only an OK button.
 */
#include "StatMessages.h"

#include "DialogService.h"
#include "KtError.h"

namespace statfold {

void ShowStatMessage(const QString& text, const QString& caption)
{
    platform::dialogs().message(text, caption, platform::DialogIcon::None, {platform::DialogButton::Ok});
}

void ShowStatError(const QString& prefix, const std::exception& error)
{
    // A KtError marked reported was already shown by the routine that raised it, so it is not
    // shown twice.
    if (const auto* kt = dynamic_cast<const framework::KtError*>(&error); kt && kt->reported())
        return;
    ShowStatMessage(prefix + framework::ErrorText(error));
}

}  // namespace statfold
