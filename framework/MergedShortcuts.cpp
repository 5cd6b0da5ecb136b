/*
 * Lets shortcuts of merged MDI-child menu entries fire while focus is in the main window's own
 * widgets. setMenus records the top-level menu actions and installs this object as event filter on
 * each main-window child outside the MDI area. eventFilter matches each key against those entries,
 * claiming ShortcutOverride and triggering on KeyPress.
 */
#include "MergedShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

namespace framework {

MergedShortcuts::MergedShortcuts(QMainWindow& window, QMdiArea& area)
    : QObject(&window), m_window(window), m_area(area)
{
}

void MergedShortcuts::setMenus(const QList<QAction*>& menus)
{
    // Replaced as a whole, so an empty list leaves the filters installed but matching nothing. The
    // QPointers turn entries deleted later into nulls that actionFor skips.
    m_menus.clear();
    for (QAction* menu : menus)
        m_menus << menu;
    // Rerun on each setMenus, so widgets created since the last call are watched too.
    watchMainWindowParts();
}

void MergedShortcuts::watchMainWindowParts()
{
    // Installing again is harmless: Qt keeps one filter per object.
    for (QWidget* part : m_window.findChildren<QWidget*>()) {
        if (part != &m_area && !m_area.isAncestorOf(part))
            part->installEventFilter(this);
    }
}

QAction* MergedShortcuts::actionFor(const QKeyEvent& key) const
{
    if (key.key() == 0 || key.key() == Qt::Key_unknown)
        return nullptr;
    // The keypad flag is dropped so a key pressed on the keypad matches the same shortcut as the
    // main keyboard key.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key.key())));
    for (const QPointer<QAction>& menu : m_menus) {
        if (!menu || !menu->menu())
            continue;
        for (QAction* entry : menu->menu()->actions()) {
            // Hidden, disabled and shortcut-less entries are passed over, only an exact match
            // counts, and the first hit in menu order wins.
            if (entry->isVisible() && entry->isEnabled() && !entry->shortcut().isEmpty()
                && entry->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return entry;
        }
    }
    return nullptr;
}

bool MergedShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // Other events, and keys with no matching entry, continue normally.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* entry = actionFor(*key);
    if (!entry)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key, so it arrives as a key press below.
        event->accept();
        return true;
    }
    entry->trigger();
    return true;
}

}  // namespace framework
