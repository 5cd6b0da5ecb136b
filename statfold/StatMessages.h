#pragma once
// The message boxes of the statistics windows.
#include <QString>

#include <exception>

namespace statfold {

/// A plain message with an OK button.
void ShowStatMessage(const QString& text, const QString& caption = QString());
/// prefix + the error's text, unless a routine already showed this error.
void ShowStatError(const QString& prefix, const std::exception& error);

}  // namespace statfold
