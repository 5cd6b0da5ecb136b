/*
 * Sets up and runs one exerciser session inside this process. It installs a filtering message
 * handler and the exerciser's dialog service, then builds the lock, chooser, program host and step
 * engine over the scratch installation and runs the event loop. The block scope destroys these in
 * reverse order before the dialog service is removed.
 */
#include "ChildRun.h"

#include "ActionChooser.h"
#include "DatabaseLock.h"
#include "InstallationDatabases.h"
#include "MonkeyDialogs.h"
#include "MonkeyOptions.h"
#include "ProgramHost.h"
#include "StepEngine.h"

#include <QApplication>

#include <cstdio>

namespace monkey {

namespace {

QtMessageHandler g_defaultHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QTest's notes on unaccepted key and mouse events are dropped; everything else goes on to the
    // previous handler.
    if (message.startsWith(QLatin1String("Keyboard event not accepted")) ||
        message.startsWith(QLatin1String("Mouse event \"")))
        return;
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::fflush(stderr);
    }
    g_defaultHandler(type, context, message);
}

}  // namespace

int RunChild(const MonkeyOptions& options)
{
    g_defaultHandler = qInstallMessageHandler(&filterMessages);
    // Windows closed by the clerk do not end the run: the engine decides.
    QApplication::setQuitOnLastWindowClosed(false);
    MonkeyDialogs dialogs;
    platform::DialogService::setInstance(&dialogs);
    QString installation = options.scratch;
    // A trailing slash is added, so "/tmp/run" becomes "/tmp/run/".
    if (!installation.endsWith(u'/'))
        installation += u'/';
    {
        DatabaseLock lock(InstallationDatabases(installation));
        ActionChooser chooser(options.seed, lock);
        ProgramHost host(options.program, installation);
        StepEngine engine(host, chooser, lock, options.stepLog);
        engine.run(options.seconds, options.maxSteps);
        QApplication::exec();
        // Leaving the block ends the program while its dialog service is still installed.
    }
    platform::DialogService::setInstance(nullptr);
    return 0;
}

}  // namespace monkey
