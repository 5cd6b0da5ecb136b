#pragma once
// The plain message box of the framework's own error reports: the text (a
// bracketed routine tag or a sentence, "\r", the error's text), an OK
// button, no icon. The clerk reads the sentences; the routine tag, engine
// text and statement are the box's details (DialogService::failure), any
// connection string in them with its passwords masked.
#include <QString>

namespace framework {

void ShowPlainMessage(const QString& text, const QString& caption = QString());

}  // namespace framework
