#pragma once
// What the user sees while a save, a delete or an open waits for a database
// another program holds (platform/data/BusyWait.h): after half a second the
// wait cursor and, in the main window's status bar, "数据库正被其他程序使用，
// 正在等待…"; both go as soon as the wait ends, whether the statement got its
// lock or gave up. The waiting statement runs on the GUI thread, so only the
// cursor and the status bar are painted then: no key press or click is
// handled until the statement returns.
#include <QString>

namespace framework {

/// The status line shown during the wait.
QString BusyWaitText();

/// Shows every wait of the process's SQLite connections from now on; every
/// program's start-up installs it (PrepareApplication).
void InstallBusyWaitNotice();

}  // namespace framework
