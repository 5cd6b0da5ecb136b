#pragma once
// The caption a clerk sees for an editor, for messages that name it: the
// text of the label placed for it (the label whose buddy it is), without
// its colon and mnemonic marks.
#include <QString>

class QWidget;

namespace platform {

/// The label's text, or fallback when no label names the editor.
QString editorCaption(const QWidget* editor, const QString& fallback);

}  // namespace platform
