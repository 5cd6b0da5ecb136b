#pragma once
// The message boxes the master-data windows share.
#include <QString>

#include <exception>

namespace masterdata {

/// A plain message with an OK button.
void ShowMessage(const QString& text);

/// prefix + the error's text, split into the clerk's sentences and the
/// details (DialogService::failure), unless a routine already showed this
/// error (platform::alreadyReported).
void ShowError(const QString& prefix, const std::exception& error);

/// Yes/No question with the question icon; true only for Yes.
bool AskYesNo(const QString& text, const QString& caption);

/// The before-delete question of a window: any answer but Yes stops the
/// delete silently (platform::Dataset::abort()).
void ConfirmDeleteOrAbort(const QString& text);

}  // namespace masterdata
