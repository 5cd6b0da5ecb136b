/*
 * Turns a button's "&" caption into a window-level action on the same key, so the key clicks the
 * button from any widget in the window. The button's own shortcut is cleared so that only one
 * owner of the key remains.
 */
#include "CaptionShortcut.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QPointer>

namespace masterdata {

void BindCaptionShortcut(QAbstractButton* button, QWidget* window)
{
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (key.isEmpty())
        return;
    button->setShortcut(QKeySequence());  // one owner of the key, or Qt finds it ambiguous
    auto* action = new QAction(window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // QPointer drops the click if the button has been destroyed while the window's action still
    // lives.
    QObject::connect(action, &QAction::triggered, button, [target = QPointer<QAbstractButton>(button)] {
        if (target && target->isEnabled() && target->isVisible())
            target->click();
    });
    window->addAction(action);
}

}  // namespace masterdata
