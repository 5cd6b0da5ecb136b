#pragma once
// The text a work window's editor shows and holds, one rule for every kind
// of editor the windows use: line editors (look-up editors among them),
// memos and date editors. The control setters and the required-value check
// of the work-window base read and write editors through these.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace carewick {

/// The text the user sees in a line, memo or date editor (an empty date
/// editor holds none: ""); no value for any other control.
std::optional<QString> EditorText(const QWidget* control);

/// Shows the text in a line or memo editor; a date editor reads it as a
/// date (blank or not a date leaves it empty); any other control takes it
/// as its "text" property.
void SetEditorText(QWidget* control, const QString& text);

/// The moment a value stands for: a date (at midnight), a date and time, or
/// their text (yyyy-MM-dd, with " hh:mm:ss" or ISO "T"); invalid when none.
QDateTime DateTimeOfValue(const QVariant& value);

}  // namespace carewick
