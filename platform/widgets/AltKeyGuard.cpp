#include "AltKeyGuard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {

// Controls that turn a key's text into typed text (a list types into its
// cells when a key starts an edit).
bool takesText(QObject* object)
{
    if (qobject_cast<QLineEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
        qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QAbstractSpinBox*>(object) ||
        qobject_cast<QAbstractItemView*>(object))
        return true;
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo && combo->isEditable();
}

}  // namespace

void AltKeyGuard::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<AltKeyGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new AltKeyGuard(app));
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Only a printable letter is dropped: Alt+Backspace (undo) and the like
    // stay the editor's own.
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier) || key->text().isEmpty() ||
        !key->text().at(0).isPrint())
        return false;
    return takesText(watched);
}

}  // namespace platform
