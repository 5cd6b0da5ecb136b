/*
 * Takes a snapshot of where input goes now and lists what a step can act on there. current picks
 * the window in priority order and activates it when needed; buttons, grids and mnemonics then
 * search only that window's own widgets, leaving out those of other top-level windows parented to
 * it. MainCommands gathers the main window's menu items and navigation buttons as the ways a step
 * opens further windows.
 */
#include "Scene.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>

namespace monkey {

namespace {

bool isShown(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

/// The mnemonic letter of a caption ("保存(&S)" -> 'S'); null when none.
QChar mnemonicOf(const QString& text)
{
    // The loop stops one short of the end, since a trailing '&' has no letter. An escaped "&&" is
    // stepped over whole: in "A&&B&C" the pair at 1 and 2 is skipped and the '&' at 4 yields 'C'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Only ASCII letters and digits count, upper-cased, so "保存(&s)" gives 'S'.
        if (text[i + 1].isLetterOrNumber() && text[i + 1].unicode() < 128)
            return text[i + 1].toUpper();
    }
    return {};
}

}  // namespace

Scene Scene::current(QWidget* mainWindow)
{
    Scene scene;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        scene.window = popup;
        scene.modal = true;
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        scene.window = modal;
        scene.modal = true;
    } else if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) {
        scene.window = active;
    } else if (mainWindow && mainWindow->isVisible()) {
        scene.window = mainWindow;
    }
    if (!scene.window)
        return scene;
    // A popup is left as it is; any other window found is activated only when it is not already
    // the active one.
    if (!scene.modal || scene.window != QApplication::activePopupWidget()) {
        if (QApplication::activeWindow() != scene.window)
            scene.window->activateWindow();
    }
    QWidget* focus = QApplication::focusWidget();
    // Focus that lies in another window, e.g. the main window behind a dialog, is replaced by the
    // chosen window itself.
    scene.focus = focus && focus->window() == scene.window ? focus : scene.window.data();
    return scene;
}

QList<QAbstractButton*> Scene::buttons() const
{
    QList<QAbstractButton*> shown;
    if (!window)
        return shown;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (isShown(b) && b->window() == window && b->isVisibleTo(window))
            shown.append(b);
    return shown;
}

QList<QAbstractItemView*> Scene::grids() const
{
    QList<QAbstractItemView*> shown;
    if (!window)
        return shown;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
        if (isShown(v) && v->window() == window && v->model() && v->model()->rowCount() > 0 &&
            v->model()->columnCount() > 0)
            shown.append(v);
    return shown;
}

QList<QChar> Scene::mnemonics() const
{
    QList<QChar> letters;
    if (!window)
        return letters;
    auto add = [&](const QString& text) {
        const QChar c = mnemonicOf(text);
        // A letter shared by several captions is kept once, in the order it was first seen.
        if (!c.isNull() && !letters.contains(c))
            letters.append(c);
    };
    for (QAbstractButton* b : buttons())
        add(b->text());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && isShown(l))
            add(l->text());
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (isShown(bar))
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->isEnabled())
                    add(a->text());
    return letters;
}

QString Describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    // The class name comes first, then the object name if set, then the window title or, for an
    // untitled window, its class.
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += u' ' + widget->objectName();
    const QWidget* window = widget->window();
    if (window && window != widget)
        text += QStringLiteral(" in %1").arg(window->windowTitle().isEmpty()
                                                 ? QString::fromLatin1(window->metaObject()->className())
                                                 : window->windowTitle());
    return text;
}

namespace {

// Submenus are entered recursively; a submenu entry is never a command itself, and a hidden
// submenu is skipped with all it holds.
void addMenuCommands(const QList<QAction*>& actions, QList<Command>& commands)
{
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->menu())
            addMenuCommands(a->menu()->actions(), commands);
        else if (a->isEnabled())
            commands.append(Command{QString(a->text()).remove(u'&'), a, nullptr});
    }
}

}  // namespace

QList<Command> MainCommands(QWidget* mainWindow)
{
    QList<Command> commands;
    if (!mainWindow)
        return commands;
    // Menu bars are read only when the main window is a QMainWindow with a menu widget, and only
    // bars whose top-level window is the main window itself.
    if (auto* main = qobject_cast<QMainWindow*>(mainWindow); main && main->menuWidget())
        for (QMenuBar* bar : main->findChildren<QMenuBar*>())
            if (bar->window() == mainWindow)
                addMenuCommands(bar->actions(), commands);
    for (QToolBox* navigation : mainWindow->findChildren<QToolBox*>())
        for (QAbstractButton* b : navigation->findChildren<QAbstractButton*>())
            if (b->isEnabled() && !b->text().isEmpty() && b->parentWidget() != navigation)
                commands.append(Command{QStringLiteral("navigation ") + b->text(), nullptr, b});
    return commands;
}

}  // namespace monkey
