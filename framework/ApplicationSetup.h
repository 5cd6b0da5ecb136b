#pragma once
// What every program does to its application object before it shows a
// window: Qt's own dialogs (Yes/No/Cancel, OK, print and file dialogs) speak
// Chinese through Qt's translations (Debian's qt6-translations-l10n), and
// pictures come from the freedesktop icon theme (platform/widgets/ThemeIcons.h).
//
// The version-1 start-up (ProgramStartup.h) calls PrepareApplication() first;
// a program with a start-up of its own calls it right after constructing its
// QApplication. Calling it again does nothing more.
#include <QFont>
#include <QString>

namespace framework {

/// The locale whose Qt translations the programs load.
inline constexpr const char* kProgramLocale = "zh_CN";

/// Loads Qt's own translation (qtbase) into the running application, once
/// per application object. Number and date formats are left as they are.
/// False when the translation was not found: the dialogs then stay in
/// English and nothing else changes.
bool InstallQtTranslations();

/// Keeps freed memory in the program for the next window rather than
/// handing it back to the system at once (glibc's thresholds; elsewhere
/// nothing changes).
void KeepFreedMemoryForReuse();

/// The windows' font: 宋体 at 13 pixels, under the installed family that
/// stands for it (platform/widgets/ScreenFont.h).
QFont WindowFont();

/// KeepFreedMemoryForReuse(), the check of every database the program opens (DatabaseCheck.h), the
/// notice of a wait for a database another program holds (BusyWaitNotice.h),
/// InstallQtTranslations(), the icon theme's set-up, the guard that keeps
/// an Alt+letter out of text editors (AltKeyGuard.h) and WindowFont() as
/// the application's font, so Qt's own dialogs and the text a line editor
/// lays out before its window's font reaches it use it too.
void PrepareApplication();

}  // namespace framework
