/*
 * Chooses a screen for a top-level window and centres or fits the window on it. FitOnScreen
 * resizes first and then calls CentreOnScreen, which centres the frame at the size the resize
 * gave.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

QScreen* screenOf(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // The owner's screen counts only while the owner is visible. Otherwise the window's own screen
    // is used, and the primary screen when neither gives one.
    QScreen* screen = owner && owner->isVisible() ? owner->screen() : window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void CentreOnScreen(QWidget& window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void FitOnScreen(QWidget& window, const QSize& wanted)
{
    QScreen* screen = screenOf(window);
    // The frame (title bar, borders) needs room too: leave a little.
    const QSize room = screen ? screen->availableGeometry().size() - QSize(16, 48) : wanted;
    window.resize(wanted.boundedTo(room));
    CentreOnScreen(window);
}

}  // namespace platform
