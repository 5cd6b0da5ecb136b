#pragma once
// A Chinese input method types digits, signs and points in their full-width
// forms (０-９ ＋ － ． and the date and time separators ／ ：). A clerk means
// the same number by them, so every numeric and date editor reads them as
// their ASCII forms before it parses or shows what was typed.
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace platform {

/// The text with full-width digits, signs, points and separators replaced by
/// their ASCII forms; every other character is kept as it is.
QString narrowNumberText(const QString& text);

/// From now on, what the user types into the editor shows in its ASCII
/// forms at once (the cursor stays where it was), so the clerk sees the
/// number that will be stored. For editors of numbers only.
void narrowWhileTyping(QLineEdit* editor);

/// True when the key event's text holds a character narrowNumberText() changes.
bool hasWideNumberText(const QKeyEvent& event);

}  // namespace platform
