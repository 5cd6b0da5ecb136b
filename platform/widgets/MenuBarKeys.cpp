/*
 * Opens a menu bar's first menu from the keyboard by filtering events for the whole application.
 * F10 opens it at once. Alt opens it on release, but only if no other key, click or wheel came
 * while Alt was down. forBarsWindow() limits this to the first delivery to the focused control of
 * the bar's own window, with no popup or modal window up. openFirstMenu() picks the first visible,
 * enabled menu and highlights its first usable entry.
 */
#include "MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace platform {

void MenuBarKeys::install(QMenuBar& bar)
{
    // A watcher that is already a direct child means the bar is covered; a second filter would act
    // on each key twice.
    if (bar.findChild<MenuBarKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Parented to the bar, so it is deleted with the bar, and Qt removes a destroyed object's
    // event filter.
    new MenuBarKeys(bar);
}

MenuBarKeys::MenuBarKeys(QMenuBar& bar) : QObject(&bar), m_bar(bar)
{
    // Key presses go to the focused control, so the watch is application-wide.
    qApp->installEventFilter(this);
}

bool MenuBarKeys::forBarsWindow(QObject* watched) const
{
    QWidget* focus = QApplication::focusWidget();
    // With no focused control, the active window itself is the target.
    QWidget* target = focus ? focus : QApplication::activeWindow();
    // Only the first delivery counts, not its propagation to the parents.
    return target && watched == target && target->window() == m_bar.window() && !QApplication::activePopupWidget()
           && !QApplication::activeModalWidget();
}

bool MenuBarKeys::openFirstMenu()
{
    if (!m_bar.isVisible())
        return false;
    for (QAction* action : m_bar.actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            m_bar.setActiveAction(action);
            // On its first entry, so that Enter runs it as on Windows.
            for (QAction* entry : action->menu()->actions()) {
                if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled()) {
                    action->menu()->setActiveAction(entry);
                    break;
                }
            }
            // Counts as opened even when the menu has no usable entry to highlight.
            return true;
        }
    }
    return false;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is stripped, so only Shift, Ctrl, Meta or Alt decide whether keys
        // are taken as plain.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Alt) {
            if (!key->isAutoRepeat())
                m_altAlone = (mods & ~Qt::AltModifier) == Qt::NoModifier;
            return false;
        }
        // Any other key, such as the F of Alt+F, cancels the lone Alt, so only Qt's own mnemonic
        // handling acts.
        m_altAlone = false;
        if (key->key() == Qt::Key_F10 && mods == Qt::NoModifier && forBarsWindow(watched))
            return openFirstMenu();
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat())
            return false;
        // Reading and clearing together means one release opens the menu at most once.
        const bool alone = std::exchange(m_altAlone, false);
        if (alone && forBarsWindow(watched))
            openFirstMenu();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // A click or wheel turn while Alt is down means Alt was not pressed on its own.
        m_altAlone = false;
        return false;
    default:
        return false;
    }
}

}  // namespace platform
