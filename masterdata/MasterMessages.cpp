/*
 * Thin wrappers over platform::dialogs() that give the master-data windows the same message,
 * error, question and delete boxes.
 */
#include "MasterMessages.h"

#include "Dataset.h"
#include "DialogService.h"
#include "KtError.h"
#include "ReportedError.h"

namespace masterdata {

void ShowMessage(const QString& text)
{
    platform::dialogs().message(text, QString(), platform::DialogIcon::None, {platform::DialogButton::Ok});
}

void ShowError(const QString& prefix, const std::exception& error)
{
    // An error already shown by the routine that raised it is not shown a second time.
    if (platform::alreadyReported(error))
        return;
    platform::dialogs().failure(prefix + framework::ErrorText(error), QString(), platform::DialogIcon::None);
}

bool AskYesNo(const QString& text, const QString& caption)
{
    return platform::dialogs().confirm(text, caption);
}

void ConfirmDeleteOrAbort(const QString& text)
{
    // abort() stops the delete in progress, so this belongs inside a before-delete handler.
    if (!platform::dialogs().confirmDelete(text, QStringLiteral("确认")))
        platform::Dataset::abort();
}

}  // namespace masterdata
