#pragma once
// Dresses editors in a named style, as an editor style controller does:
// the background, text colour and font the style sets; what it leaves
// unset stays as it was.
#include "GridStyle.h"

#include <QList>

class QWidget;

namespace platform {

void ApplyEditorStyle(const GridStyle& style, const QList<QWidget*>& editors);

}  // namespace platform
