#include "CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace framework {

CommandKeys::CommandKeys(QWidget& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("CommandKeys"));
    // Cell editors come and go: the application sees every one of them.
    qApp->installEventFilter(this);
}

CommandKeys& CommandKeys::of(QWidget& window)
{
    if (auto* keys = window.findChild<CommandKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return *keys;
    return *new CommandKeys(window);
}

bool CommandKeys::inWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == &m_window || m_window.isAncestorOf(widget));
}

CommandKeys::KeyUse CommandKeys::useOf(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QAction* action : m_window.actions()) {
        if (!action->shortcuts().contains(pressed))
            continue;
        if (!action->isVisible())
            return KeyUse::Dead;
        if (action->isEnabled())
            return KeyUse::Command;
    }
    return KeyUse::None;
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    if (!inWindow(watched))
        return false;
    const KeyUse use = useOf(*static_cast<QKeyEvent*>(event));
    if (use == KeyUse::None)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Not claimed by the editor: the shortcut runs (a dead key has none).
        event->ignore();
        return true;
    }
    // A key press that reaches an editor all the same does nothing there.
    return use == KeyUse::Dead || use == KeyUse::Command;
}

}  // namespace framework
