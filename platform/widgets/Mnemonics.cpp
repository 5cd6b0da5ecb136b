/*
 * Makes the "&" letter of an action's or button's caption a shortcut limited to one window and its
 * children. An action gets the key as its own shortcut and joins the window's actions; a button
 * gets a separate QShortcut on the window that clicks it.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace platform {

void BindMnemonic(QAction& action, QWidget& window)
{
    const QKeySequence key = QKeySequence::mnemonic(action.text());
    if (key.isEmpty())
        return;
    action.setShortcut(key);
    action.setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window is what makes the WidgetWithChildrenShortcut context refer
    // to that window.
    window.addAction(&action);
}

void BindMnemonic(QAbstractButton& button, QWidget& window)
{
    const QKeySequence key = QKeySequence::mnemonic(button.text());
    if (key.isEmpty())
        return;
    // Clearing the button's own shortcut stops the window-wide mnemonic from competing for the
    // same key.
    button.setShortcut(QKeySequence());   // the caption keeps its underline
    auto* shortcut = new QShortcut(key, &window, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QPointer<QAbstractButton> target(&button);
    QObject::connect(shortcut, &QShortcut::activated, &button, [target] {
        // A hidden or disabled button is not clicked, and a deleted one reads as null through the
        // QPointer.
        if (target && target->isVisible() && target->isEnabled())
            target->click();
    });
}

}  // namespace platform
