#include "StepEngine.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace monkey {

namespace {

/// Time between steps: enough for the program's own queued work to run.
constexpr int kStepIntervalMs = 1;
/// At the end: tries, this far apart, to close what is still open.
constexpr int kFinishIntervalMs = 10;
constexpr int kFinishTries = 500;

bool atTopLevel()
{
    return QThread::currentThread()->loopLevel() <= 1 && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

}  // namespace

StepEngine::StepEngine(ProgramHost& host, ActionChooser& chooser, DatabaseLock& lock, const QString& stepLog)
    : m_host(host), m_chooser(chooser), m_lock(lock), m_log(stepLog)
{
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qFatal("monkey: cannot write the step log %s", qPrintable(stepLog));
}

void StepEngine::run(int seconds, int maxSteps)
{
    m_maxSteps = maxSteps;
    m_deadline = QDeadlineTimer(std::chrono::seconds(seconds));
    log(QStringLiteral("0 start the program"));
    m_host.start();
    schedule();
}

void StepEngine::schedule()
{
    if (m_finishing)
        QTimer::singleShot(kFinishIntervalMs, this, &StepEngine::finish);
    else
        QTimer::singleShot(kStepIntervalMs, this, &StepEngine::step);
}

void StepEngine::step()
{
    if (m_deadline.hasExpired() || (m_maxSteps > 0 && m_steps >= m_maxSteps)) {
        m_finishing = true;
        schedule();
        return;
    }
    ++m_steps;
    if (const QString done = m_lock.stepDone(); !done.isEmpty())
        log(QStringLiteral("%1 %2").arg(m_steps).arg(done));
    if (m_host.hasEnded() && atTopLevel()) {
        log(QStringLiteral("%1 start the program again (its main window was closed)").arg(m_steps));
        // Set first: a message the start shows (a database in use) gets the next steps.
        schedule();
        m_host.start();
        return;
    }
    // Set before the step runs: a dialog it opens gets the next steps.
    schedule();
    const PlannedStep planned = m_chooser.next(m_host.mainWindow());
    log(QStringLiteral("%1 %2").arg(m_steps).arg(planned.description));
    planned.perform();
}

void StepEngine::finish()
{
    m_lock.release();
    if (!atTopLevel() && ++m_finishTries < kFinishTries) {
        // Close the innermost dialog or popup; its loop returns and the
        // next try goes on with what its caller opens next, if anything.
        QWidget* open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else if (open)
            open->close();
        schedule();
        return;
    }
    if (!atTopLevel())
        log(QStringLiteral("end: dialogs still open after %1 tries").arg(kFinishTries));
    log(QStringLiteral("end after %1 steps").arg(m_steps));
    // Every event loop returns; main() then ends the program.
    QCoreApplication::exit(0);
}

void StepEngine::log(const QString& line)
{
    m_log.write(line.toUtf8() + '\n');
    m_log.flush();
}

}  // namespace monkey
