#pragma once
// Start-up timed from outside the program. With CLINIC_QUIT_WHEN_STARTED=1
// in its environment a program prints the line "started" on its standard
// output once its main window's first activation has run, and then leaves
// its event loop (without the exit question of the main window). Every program's main window calls
// MainWindowStarted() at that point; without the variable it does nothing.
// The start-up benchmark uses it, together with the splash's wait set to
// zero (TFrm_Advertise.h), and so can anyone timing a start on a machine.

namespace framework {

/// The environment variable that asks for the notice.
inline constexpr const char* kQuitWhenStartedVariable = "CLINIC_QUIT_WHEN_STARTED";

/// The main window's first activation has run: with the variable set,
/// prints "started" and ends the application's event loop once control
/// returns to it.
void MainWindowStarted();

}  // namespace framework
