#pragma once
// The work behind the CloseSubForms export.

namespace ktcommdata {

/// Asks every MDI child of the application's main window to close, each
/// once, and returns how many did. The main window is the active window
/// when it is a QMainWindow with an MDI area, otherwise the first such
/// top-level window (visible ones first). No main window or no MDI area: 0.
int closeMainWindowChildren();

}  // namespace ktcommdata
