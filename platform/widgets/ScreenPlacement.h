#pragma once
// Top-level windows open centred on the screen they are shown on (the
// screen of their owner, else the primary one), not at the corner where a
// bare X server or a missing window manager would leave them.
class QSize;
class QWidget;

namespace platform {

/// Moves the window so that its frame is centred on the available area of
/// its screen. Call it once the window has its size.
void CentreOnScreen(QWidget& window);

/// Gives the window the size it wants, or as much of it as the available
/// area of its screen holds, and centres it there.
void FitOnScreen(QWidget& window, const QSize& wanted);

}  // namespace platform
