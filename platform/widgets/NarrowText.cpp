/*
 * Maps full-width digits, signs and separators to ASCII one character at a time, so the length of
 * the text and cursor positions stay the same. The one mapping serves whole strings, live editor
 * text and checks of key events.
 */
#include "NarrowText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

namespace {

QChar narrowed(QChar c)
{
    const char16_t u = c.unicode();
    // The full-width digits are contiguous, so the offset from ０ gives the digit: ３ is 3 past ０,
    // which gives '0' + 3, that is '3'.
    if (u >= u'０' && u <= u'９')
        return QChar(u'0' + (u - u'０'));
    switch (u) {
    case u'＋': return QChar(u'+');
    case u'－': return QChar(u'-');
    case u'．': return QChar(u'.');
    case u'／': return QChar(u'/');
    case u'：': return QChar(u':');
    default: return c;
    }
}

}  // namespace

QString narrowNumberText(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = narrowed(c);
    return result;
}

void narrowWhileTyping(QLineEdit* editor)
{
    // setText emits no textEdited, so this runs once per keystroke.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
        const QString narrow = narrowNumberText(text);
        if (narrow == text)
            return;
        const int cursor = editor->cursorPosition();
        // The narrowed text has the same length, so the saved cursor position still points to the
        // same place.
        editor->setText(narrow);
        editor->setModified(true);  // still the user's own text
        editor->setCursorPosition(cursor);
    });
}

bool hasWideNumberText(const QKeyEvent& event)
{
    const QString text = event.text();
    for (const QChar c : text) {
        // One changed character is enough to report wide text.
        if (narrowed(c) != c)
            return true;
    }
    return false;
}

}  // namespace platform
