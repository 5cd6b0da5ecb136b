#include "EnterKeyFocus.h"

#include "DataGrid.h"
#include "TreeList.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {
// Set while a key is being delivered by any instance, so the nested
// delivery (and its passage to parent widgets) is left alone.
bool g_delivering = false;

const char* const kKeepsEnter = "clinicKeepsEnterKey";
const char* const kRefusedOnEnter = "clinicRefusedOnEnter";

bool keepsEnter(const QWidget* target, const QWidget* window)
{
    for (const QWidget* w = target; w; w = w->parentWidget()) {
        if (w->property(kKeepsEnter).toBool())
            return true;
        if (w == window)
            break;
    }
    return false;
}

bool isMemo(const QWidget* target)
{
    return qobject_cast<const QPlainTextEdit*>(target) || qobject_cast<const QTextEdit*>(target);
}

/// A cell editor belongs to its grid: the grid opens and closes it (and may
/// close it while the focus is on its way), so Enter never moves into one.
bool insideItemView(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    }
    return false;
}

bool takesTabFocus(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->focusProxy() && !insideItemView(w);
}
}  // namespace

EnterKeyFocus::EnterKeyFocus(QWidget* window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterKeyFocus::focusNext(QWidget* window, QWidget* from)
{
    if (!window || !from)
        return false;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && takesTabFocus(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void EnterKeyFocus::keepEnterKey(QWidget* control, bool keep)
{
    control->setProperty(kKeepsEnter, keep);
}

void EnterKeyFocus::holdFocusAfterRefusal(QWidget* control)
{
    if (g_delivering)
        control->setProperty(kRefusedOnEnter, true);
}

bool EnterKeyFocus::commitOpenEditors(QWidget* window)
{
    if (!window)
        return true;
    for (DataGrid* grid : window->findChildren<DataGrid*>()) {
        if (!grid->commitOpenEditor())
            return false;
    }
    for (TreeList* list : window->findChildren<TreeList*>()) {
        if (!list->commitEditing())
            return false;
    }
    return true;
}

bool EnterKeyFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_window && m_window) {
        if (commitOpenEditors(m_window))
            return false;  // on to the window's own close handling
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress || g_delivering || !m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !(target == m_window || m_window->isAncestorOf(target)) || keepsEnter(target, m_window))
        return false;
    // A cell editor's Enter is its grid's: the grid commits the cell later
    // (queued), and moving the focus first would make the editor commit on
    // focus-out, with any message it gives, while the focus is on its way.
    if (insideItemView(target))
        return false;

    if (isMemo(target)) {
        if (key->modifiers() & Qt::ShiftModifier)
            return false;  // the memo's own new line
        focusNext(m_window, target);  // no line break left behind
        event->accept();
        return true;
    }

    QPointer<QWidget> from(target);
    QPointer<EnterKeyFocus> self(this);
    g_delivering = true;
    QCoreApplication::sendEvent(target, event);
    g_delivering = false;
    // Only from a control that still holds the focus: the key may have closed
    // it (a cell editor after a refused value and its message) or moved the
    // focus itself, and the chain around a closing control is no place to
    // start from.
    const bool refused = from && from->property(kRefusedOnEnter).toBool();
    if (refused)
        from->setProperty(kRefusedOnEnter, QVariant());
    if (self && from && m_window && !refused && from->isVisible() && m_window->window()->focusWidget() == from)
        focusNext(m_window, from);
    event->accept();
    return true;
}

}  // namespace platform
