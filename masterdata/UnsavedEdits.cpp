/*
 * Decides whether a master-data window may close while its dataset row is unsaved. It asks the
 * Yes/No/Cancel question, then posts or cancels through runDataAction, whose result becomes the
 * answer.
 */
#include "UnsavedEdits.h"

#include "DataAction.h"
#include "Dataset.h"
#include "DialogService.h"

namespace masterdata {

bool SaveOrDropBeforeClose(platform::Dataset* record)
{
    using platform::DialogButton;
    if (!record || !record->isEditing())
        return true;
    // An edit with nothing changed needs no question, but an insert always asks, even when
    // untouched.
    if (record->state() == platform::DatasetState::Edit && !record->isModified())
        return platform::runDataAction([record] { record->cancel(); });
    const DialogButton answer = AskSaveBeforeClose();
    if (answer == DialogButton::Yes)
        return platform::runDataAction([record] { record->post(); });
    if (answer == DialogButton::No)
        return platform::runDataAction([record] { record->cancel(); });
    // Cancel, or any answer other than Yes or No, keeps the window open.
    return false;
}

platform::DialogButton AskSaveBeforeClose()
{
    using platform::DialogButton;
    return platform::dialogs().message(
        QStringLiteral("数据还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。"),
        QStringLiteral("确认"), platform::DialogIcon::Question,
        {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
}

}  // namespace masterdata
