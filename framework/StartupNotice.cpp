#include "StartupNotice.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>

namespace framework {

void MainWindowStarted()
{
    if (qgetenv(kQuitWhenStartedVariable) != "1")
        return;
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    if (QCoreApplication* app = QCoreApplication::instance())
        // exit() rather than quit(): quitting closes the windows, and a main
        // window asks whether the user means it.
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace framework
