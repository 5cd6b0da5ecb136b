#pragma once
// A button captioned "&F查找" is pressed by Alt+F. Qt's own mnemonic only
// answers while the button's window has no editor that wants the key, and
// it clicks after a short animation; here the key clicks the button at once
// from anywhere in the window, editors included.
class QAbstractButton;
class QWidget;

namespace masterdata {

/// Gives `window` the Alt key of the button's "&" caption; a disabled or
/// hidden button is not clicked. A caption without "&" changes nothing.
void BindCaptionShortcut(QAbstractButton* button, QWidget* window);

}  // namespace masterdata
