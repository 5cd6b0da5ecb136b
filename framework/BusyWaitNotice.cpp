#include "BusyWaitNotice.h"

#include "BusyWait.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

namespace framework {

namespace {

/// The status bar the message went to, to take it back from the same one.
QPointer<QStatusBar>& shownOn()
{
    static QPointer<QStatusBar> bar;
    return bar;
}

bool g_cursorShown = false;

/// The main window the user works in: the active window's, else the first
/// visible one. Never creates a status bar.
QStatusBar* mainStatusBar()
{
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (main && main->isVisible())
            return main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

void showWaiting()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_cursorShown = true;
    QStatusBar* bar = mainStatusBar();
    shownOn() = bar;
    if (bar) {
        bar->showMessage(BusyWaitText());
        bar->repaint();
    }
    // Paint what is waiting to be painted, and nothing else: a key press or
    // click handled now would run a command inside the waiting one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void clearWaiting()
{
    if (g_cursorShown) {
        g_cursorShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
    if (QStatusBar* bar = shownOn()) {
        if (bar->currentMessage() == BusyWaitText())
            bar->clearMessage();
    }
    shownOn() = nullptr;
}

}  // namespace

QString BusyWaitText()
{
    return QStringLiteral("数据库正被其他程序使用，正在等待…");
}

void InstallBusyWaitNotice()
{
    platform::BusyWait::setHooks({showWaiting, clearWaiting});
}

}  // namespace framework
