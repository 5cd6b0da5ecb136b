#pragma once
// Work every program needs before its main window can be laid out, done on
// other threads while the main thread starts Qt, loads translations and icons
// and builds its windows:
//  - fontconfig reads its configuration and caches (several milliseconds);
//    main() starts it before constructing the application object, and
//    PrepareApplication() waits for it before anything asks Qt for a font;
//  - then, on a pool thread, Qt's font database, the fallback fonts for
//    Chinese text, the picture format plugins and the SQL driver list. These
//    live in process-wide caches behind Qt's own locks, so the main thread
//    either finds them ready or waits for the pool thread instead of doing
//    the work a second time.
namespace framework {

/// Starts loading fontconfig's configuration on a thread of its own. Call it
/// first thing in main(), before the QApplication.
void StartFontConfigLoad();
/// Waits for the load StartFontConfigLoad() began; nothing when none runs.
void FinishFontConfigLoad();

/// FinishFontConfigLoad(), then starts the pool thread's part once per
/// process; needs a QGuiApplication. QCoreApplication's destructor waits
/// for the pool thread.
void StartStartupWarmUp();

}  // namespace framework
