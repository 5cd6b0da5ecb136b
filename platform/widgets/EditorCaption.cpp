/*
 * Searches the editor's window for a QLabel whose buddy is the editor and returns its text,
 * stripped of '&' and trailing colons and spaces, or the fallback when no label fits.
 */
#include "EditorCaption.h"

#include <QLabel>

namespace platform {

QString editorCaption(const QWidget* editor, const QString& fallback)
{
    const QWidget* window = editor ? editor->window() : nullptr;
    if (!window)
        return fallback;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        // Only a label whose buddy is this very editor is used.
        if (label->buddy() != editor)
            continue;
        QString text = label->text();
        text.remove(QLatin1Char('&'));
        // Example: "&Name: " becomes "Name"; full-width and ASCII colons are both stripped.
        while (text.endsWith(u'：') || text.endsWith(u':') || text.endsWith(u' '))
            text.chop(1);
        // A label left empty by the stripping is skipped, and the search goes on.
        if (!text.isEmpty())
            return text;
    }
    return fallback;
}

}  // namespace platform
