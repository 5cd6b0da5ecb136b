#include "StartupWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QSqlDatabase>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace framework {

namespace {

/// The thread loading fontconfig; joined by the first waiter, or at exit by
/// a program that never prepared its application.
struct FontConfigLoad {
    std::mutex mutex;
    std::thread thread;

    ~FontConfigLoad() { finish(); }

    void finish()
    {
        const std::lock_guard lock(mutex);
        if (thread.joinable())
            thread.join();
    }
};

FontConfigLoad& fontConfigLoad()
{
    static FontConfigLoad load;
    return load;
}

void warmUp()
{
    QFontDatabase::families();
    // Menus, captions and grids show Chinese text: looking up the fonts that
    // carry it is the slowest part of laying out the first window.
    QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("门诊收费"));
    QImageReader::supportedImageFormats();
    QSqlDatabase::drivers();
}

}  // namespace

void StartFontConfigLoad()
{
    FontConfigLoad& load = fontConfigLoad();
    const std::lock_guard lock(load.mutex);
    if (!load.thread.joinable())
        load.thread = std::thread([] { FcInit(); });
}

void FinishFontConfigLoad()
{
    fontConfigLoad().finish();
}

void StartStartupWarmUp()
{
    FinishFontConfigLoad();
    static std::atomic_bool started = false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || started.exchange(true))
        return;
    QThreadPool::globalInstance()->start(warmUp);
}

}  // namespace framework
