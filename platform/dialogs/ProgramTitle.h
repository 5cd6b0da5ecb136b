#pragma once
// The program's name, the caption of a message box that names none and of
// the windows' own failure boxes. It is deliberately not Qt's application
// display name: the window system appends that name to every window title
// not ending in it, so the main window holding a maximised child
// ("门诊收费管理系统 - [业务统计表]") would show the program's name twice.
#include <QString>

namespace platform {

/// Sets the program's name for the running process.
void SetProgramTitle(const QString& title);
/// The program's name; empty until set.
QString ProgramTitle();

}  // namespace platform
