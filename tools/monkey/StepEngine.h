#pragma once
// The exerciser's clock: one step at a time on single-shot timers until the
// time (or the number of steps) is up. The next step's timer is set before
// a step runs, so when the step opens a modal dialog the steps go on inside
// the dialog's own event loop, as a clerk would answer it.
//
// Each step is written to the step log ("<number> <description>", flushed)
// before it runs, so the log names the step that brought the program down.
// A program whose main window was closed is started again once every
// dialog is gone. When the time is up the engine closes the dialogs still
// open and quits the application's event loops; main() ends the program.
#include "ActionChooser.h"
#include "DatabaseLock.h"
#include "ProgramHost.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QObject>

namespace monkey {

class StepEngine : public QObject {
    Q_OBJECT
public:
    StepEngine(ProgramHost& host, ActionChooser& chooser, DatabaseLock& lock, const QString& stepLog);

    /// Starts the program and the steps; maxSteps 0: no limit.
    void run(int seconds, int maxSteps);

private:
    void schedule();
    void step();
    void finish();
    void log(const QString& line);

    ProgramHost& m_host;
    ActionChooser& m_chooser;
    DatabaseLock& m_lock;
    QFile m_log;
    QDeadlineTimer m_deadline;
    int m_maxSteps = 0;
    int m_steps = 0;
    int m_finishTries = 0;
    bool m_finishing = false;
};

}  // namespace monkey
