#pragma once
// Closing a master-data window while its row is being edited or inserted:
// the window asks, as the bill windows do, whether to save the row, drop it
// or stay open, instead of dropping what was typed without a word.
namespace platform {
class Dataset;
enum class DialogButton;
}

namespace masterdata {

/// True when the window may close. A new row, or a changed one, asks
/// "数据还没有保存，要保存吗？…" (Yes/No/Cancel): Yes posts it (a refused or
/// failed post is shown and keeps the window open), No cancels it, Cancel
/// keeps the window open. An edit without changes is cancelled silently.
bool SaveOrDropBeforeClose(platform::Dataset* record);

/// The question alone, for windows whose unsaved work is not one dataset
/// row: "数据还没有保存，要保存吗？…" with Yes, No and Cancel.
platform::DialogButton AskSaveBeforeClose();

}  // namespace masterdata
