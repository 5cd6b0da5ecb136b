#pragma once
// Alt + the letter marked with "&" in a command's caption ("&R刷新" → Alt+R)
// runs the command while the focus is anywhere in its window: in the
// window's tool bar, a grid, a field or an open cell editor. It reaches only
// that window, so two MDI children with the same captions never compete
// for the key (a button's own mnemonic would be shared by the whole main
// window and become ambiguous).
class QAbstractButton;
class QAction;
class QWidget;

namespace platform {

/// For a tool-bar action: its caption's mnemonic becomes its shortcut
/// within `window`. Nothing happens when the caption has no "&" letter.
void BindMnemonic(QAction& action, QWidget& window);
/// For a button: the same, clicking the button (when it is visible and
/// enabled) instead of the button's window-wide mnemonic.
void BindMnemonic(QAbstractButton& button, QWidget& window);

}  // namespace platform
