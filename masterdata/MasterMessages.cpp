#include "MasterMessages.h"

#include "Dataset.h"
#include "DialogService.h"
#include "KtError.h"

namespace masterdata {

void ShowMessage(const QString& text)
{
    platform::dialogs().message(text, QString(), platform::DialogIcon::None, {platform::DialogButton::Ok});
}

void ShowError(const QString& prefix, const std::exception& error)
{
    if (const auto* kt = dynamic_cast<const framework::KtError*>(&error); kt && kt->reported())
        return;
    ShowMessage(prefix + framework::ErrorText(error));
}

bool AskYesNo(const QString& text, const QString& caption)
{
    return platform::dialogs().confirm(text, caption);
}

void ConfirmDeleteOrAbort(const QString& text)
{
    if (!platform::dialogs().confirmDelete(text, QStringLiteral("确认")))
        platform::Dataset::abort();
}

}  // namespace masterdata
