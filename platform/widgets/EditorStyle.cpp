/*
 * Copies a grid style's background, text colour and font onto each given editor.
 */
#include "EditorStyle.h"

#include <QPalette>
#include <QWidget>

namespace platform {

void ApplyEditorStyle(const GridStyle& style, const QList<QWidget*>& editors)
{
    for (QWidget* editor : editors) {
        QPalette palette = editor->palette();
        // A colour that is not valid keeps the editor's own palette entry.
        if (style.background.isValid())
            palette.setColor(QPalette::Base, style.background);
        if (style.textColor.isValid())
            palette.setColor(QPalette::Text, style.textColor);
        editor->setPalette(palette);
        // The font is changed only when the style holds one.
        if (style.font)
            editor->setFont(*style.font);
    }
}

}  // namespace platform
