// The floor of the start-up benchmark: a bare QMainWindow holding a QMdiArea,
// with nothing of the suite linked in, shown maximised. Like the programs under
// CLINIC_QUIT_WHEN_STARTED=1 it prints "started" once its window has been
// activated the first time and then leaves its event loop.
//
// "--chinese-text" gives the same window one menu and a status-bar message in
// Chinese, the least text a program's window shows: the bare window shows
// none, so it is ready before any font is loaded; this one measures what the
// first text of any window costs (fontconfig, the font files, shaping).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>

#include <cstdio>

namespace {

class BareMainWindow : public QMainWindow {
public:
    BareMainWindow() { setCentralWidget(new QMdiArea(this)); }

protected:
    bool event(QEvent* e) override
    {
        const bool handled = QMainWindow::event(e);
        if (e->type() == QEvent::WindowActivate && !m_started) {
            m_started = true;
            std::fputs("started\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return handled;
    }

private:
    bool m_started = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareMainWindow window;
    if (app.arguments().contains(QStringLiteral("--chinese-text"))) {
        window.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("退出"));
        window.statusBar()->showMessage(QStringLiteral("就绪"));
    }
    // Maximised, as the suite's main windows open on a clinic's screen, so
    // both sides paint a window of the screen's size; "--normal" shows it at
    // Qt's default size instead.
    if (app.arguments().contains(QStringLiteral("--normal")))
        window.show();
    else
        window.showMaximized();
    return app.exec();
}
