#pragma once
// The plain message box of the framework's own error reports: the text (a
// bracketed routine tag or a sentence, "\r", the error's text), an OK
// button, no icon. Any connection string in the text has its passwords
// masked before it is shown.
#include <QString>

namespace framework {

void ShowPlainMessage(const QString& text, const QString& caption = QString());

}  // namespace framework
