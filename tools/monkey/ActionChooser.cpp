/*
 * Plans each exerciser step by drawing one action from a weighted table and asking that action's
 * planner for a step on the current Scene. A planner returns nothing when the screen gives it
 * nothing to act on, and next() then falls back to a key press, so a step is always produced.
 * Planning holds the widgets it will touch as QPointer values. The perform callback sends real
 * mouse and key events later, and checks first that the widget still exists.
 */
#include "ActionChooser.h"

#include "InputTables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace monkey {

// The weights sum to 135, so an action is drawn with a chance of its weight over 135, for example
// key 30/135 and answer 40/135. When no message or input box is shown, answer gives nothing, and
// that share goes to a key press.
const ActionChooser::Action ActionChooser::kActions[] = {
    {"key", 30, &ActionChooser::pressKey},
    {"text", 14, &ActionChooser::typeText},
    {"mnemonic", 8, &ActionChooser::pressMnemonic},
    {"button", 14, &ActionChooser::clickButton},
    {"cell", 14, &ActionChooser::clickCell},
    {"answer", 40, &ActionChooser::answerBox},
    {"command", 10, &ActionChooser::runCommand},
    {"close", 3, &ActionChooser::closeWindow},
    {"database", 2, &ActionChooser::troubleDatabase},
};

namespace {

/// A click as the mouse makes it: press, then release unless the press
/// took the widget away.
void click(QWidget* widget, QPoint at = QPoint(), bool twice = false)
{
    // The press can close the widget (a button that closes its dialog), so the release and the
    // double click are sent only while the pointer still holds it.
    QPointer<QWidget> target(widget);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    if (twice && target)
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

/// Where the keyboard sends a key now: the focused widget, when it is in
/// the window the step planned for (an editor the last key opened in a
/// grid cell, say); else the widget planned.
QWidget* keyReceiver(QWidget* planned)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && planned && focus->window() == planned->window() ? focus : planned;
}

void press(QWidget* widget, KeyPress key)
{
    if (QWidget* receiver = keyReceiver(widget))
        QTest::keyClick(receiver, key.key, key.modifiers);
}

/// Types the text one character at a time, as the keyboard (or an input
/// method, for Chinese and full-width characters) delivers it.
void type(QWidget* widget, const QString& text)
{
    QPointer<QWidget> target(widget);
    for (const QChar c : text) {
        if (!target)
            return;
        // Printable ASCII gets the key code Qt uses for that key, which is the upper-case code:
        // 'a' becomes Qt::Key_A with text "a". Anything else, such as 张 or a full-width digit, is
        // Key_unknown and carries only its text, as an input method delivers it.
        const Qt::Key key = c.unicode() >= 0x20 && c.unicode() < 0x7f ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, keyReceiver(target), key, QString(c), Qt::NoModifier);
    }
}

QString shown(const QString& text)
{
    // Long texts are logged as their first character and their length, so the 300-character W text
    // appears as W×300; shorter texts are quoted in full.
    if (text.size() > 40)
        return QStringLiteral("%1×%2").arg(text.left(1)).arg(text.size());
    return u'"' + text + u'"';
}

QString captionOf(const QAbstractButton* b)
{
    // Ampersands mark mnemonics and are dropped ("&Save" reads Save); a button with no text, such
    // as an icon button, is named by its tooltip.
    const QString text = QString(b->text()).remove(u'&');
    return text.isEmpty() ? b->toolTip() : text;
}

}  // namespace

bool IsClosedAtOnce(const QWidget* window)
{
    // Classes are matched by name through the meta-object system, so the report preview needs no
    // header here; a null window is never closed at once.
    for (const char* name : {"QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                             "platform::report::ReportPreview"})
        if (window && window->inherits(name))
            return true;
    return false;
}

ActionChooser::ActionChooser(quint32 seed, DatabaseLock& lock) : m_random(seed), m_lock(lock) {}

int ActionChooser::pick(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

PlannedStep ActionChooser::next(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    const Scene scene = Scene::current(mainWindow);
    if (!scene.window)
        return {QStringLiteral("wait (no window shown)"), [] {}};
    if (IsClosedAtOnce(scene.window)) {
        QPointer<QWidget> window = scene.window;
        // Dialogs are rejected, so their exec() returns as cancelled; other windows are closed.
        // The pointer guards against the window going away before the step runs.
        return {QStringLiteral("close %1 at once").arg(Describe(window)), [window] {
                    if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                        dialog->reject();
                    else if (window)
                        window->close();
                }};
    }
    int total = 0;
    for (const Action& a : kActions)
        total += a.weight;
    int draw = pick(0, total - 1);
    for (const Action& a : kActions) {
        // Example: a draw of 50 passes key (50-30=20) and text (20-14=6) and lands on mnemonic,
        // since 6 < 8.
        if (draw < a.weight) {
            if (std::optional<PlannedStep> step = (this->*a.plan)(scene))
                return *step;
            // Only the drawn action is tried; when it has nothing to do, no other weighted action
            // is tried in its place.
            break;
        }
        draw -= a.weight;
    }
    // pressKey never returns nullopt, so dereferencing its result is a fallback that always yields
    // a step.
    return *pressKey(scene);
}

std::optional<PlannedStep> ActionChooser::pressKey(const Scene& scene)
{
    const KeyPress key = pickFrom(PressedKeys());
    // The focus is taken at planning time, but keyReceiver redirects the key to whatever has focus
    // in the same window when the key is sent.
    QPointer<QWidget> focus = scene.focus;
    return PlannedStep{QStringLiteral("key %1 to %2").arg(KeyName(key), Describe(focus)), [focus, key] { press(focus, key); }};
}

std::optional<PlannedStep> ActionChooser::typeText(const Scene& scene)
{
    const QString text = pickFrom(TypedTexts());
    // Often confirmed at once, as a clerk finishes a cell or a box.
    const bool enter = pick(0, 2) == 0;
    QPointer<QWidget> focus = scene.focus;
    return PlannedStep{QStringLiteral("type %1%2 into %3")
                           .arg(shown(text), enter ? QStringLiteral(" and Return") : QString(), Describe(focus)),
                       [focus, text, enter] {
                           type(focus, text);
                           if (enter && focus)
                               press(focus, {Qt::Key_Return});
                       }};
}

std::optional<PlannedStep> ActionChooser::pressMnemonic(const Scene& scene)
{
    const QList<QChar> letters = scene.mnemonics();
    if (letters.isEmpty())
        return std::nullopt;
    const QChar letter = pickFrom(letters);
    const KeyPress key{Qt::Key(letter.unicode()), Qt::AltModifier};
    QPointer<QWidget> focus = scene.focus;
    return PlannedStep{QStringLiteral("key %1 to %2").arg(KeyName(key), Describe(focus)), [focus, key] { press(focus, key); }};
}

std::optional<PlannedStep> ActionChooser::clickButton(const Scene& scene)
{
    const QList<QAbstractButton*> buttons = scene.buttons();
    if (buttons.isEmpty())
        return std::nullopt;
    QPointer<QAbstractButton> button = pickFrom(buttons);
    return PlannedStep{QStringLiteral("click button %1 (%2)").arg(shown(captionOf(button)), Describe(button)),
                       [button] { click(button); }};
}

std::optional<PlannedStep> ActionChooser::clickCell(const Scene& scene)
{
    const QList<QAbstractItemView*> grids = scene.grids();
    if (grids.isEmpty())
        return std::nullopt;
    QAbstractItemView* view = pickFrom(grids);
    // Columns a clerk sees: a grid hides the key and bookkeeping columns.
    QList<int> columns;
    const auto* table = qobject_cast<QTableView*>(view);
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!table || !table->isColumnHidden(c))
            columns.append(c);
    if (columns.isEmpty())
        return std::nullopt;
    // Rows are limited to the first 50: for a 200-row grid the row is drawn from 0 to 49.
    const int row = pick(0, qMin(view->model()->rowCount(), 50) - 1);
    const int column = pickFrom(columns);
    // A double click opens the cell's editor, where typing goes next.
    const bool twice = pick(0, 1) == 0;
    const QModelIndex index = view->model()->index(row, column);
    // Scrolling first brings the cell into view, so visualRect gives its place on screen. A cell
    // whose centre is still outside the viewport gives nothing, and the step falls back to a key
    // press.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    if (!cell.isValid() || !view->viewport()->rect().contains(cell.center()))
        return std::nullopt;
    QPointer<QWidget> viewport = view->viewport();
    return PlannedStep{QStringLiteral("%1 cell (%2, %3) of %4")
                           .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                           .arg(row)
                           .arg(column)
                           .arg(Describe(view)),
                       [viewport, at = cell.center(), twice] { click(viewport, at, twice); }};
}

std::optional<PlannedStep> ActionChooser::answerBox(const Scene& scene)
{
    if (auto* box = qobject_cast<QMessageBox*>(scene.window.data())) {
        // Of six ways, one is Escape, one is Return and four are a click on one of the box's
        // buttons.
        const int way = pick(0, 5);
        if (way == 0)
            return PlannedStep{QStringLiteral("key Esc to message box \"%1\"").arg(box->text().left(60)),
                               [focus = scene.focus] { press(focus, {Qt::Key_Escape}); }};
        if (way == 1)
            return PlannedStep{QStringLiteral("key Return to message box \"%1\"").arg(box->text().left(60)),
                               [focus = scene.focus] { press(focus, {Qt::Key_Return}); }};
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.isEmpty())
            return std::nullopt;
        QPointer<QAbstractButton> button = pickFrom(buttons);
        return PlannedStep{QStringLiteral("answer %1 to message box \"%2\"").arg(captionOf(button), box->text().left(60)),
                           [button] { click(button); }};
    }
    if (auto* input = qobject_cast<QInputDialog*>(scene.window.data())) {
        const QString text = pickFrom(TypedTexts());
        const KeyPress answer = pick(0, 2) == 0 ? KeyPress{Qt::Key_Escape} : KeyPress{Qt::Key_Return};
        return PlannedStep{QStringLiteral("type %1 and %2 into input box \"%3\"")
                               .arg(shown(text), KeyName(answer), input->labelText().left(60)),
                           [focus = scene.focus, text, answer] {
                               type(focus, text);
                               if (focus)
                                   press(focus, answer);
                           }};
    }
    return std::nullopt;
}

std::optional<PlannedStep> ActionChooser::runCommand(const Scene& scene)
{
    // Main window commands are not planned while a modal dialog blocks them.
    if (scene.modal || !m_mainWindow)
        return std::nullopt;
    const QList<Command> commands = MainCommands(m_mainWindow);
    if (commands.isEmpty())
        return std::nullopt;
    // Each command once first, in menu order; then any.
    auto chosen = std::find_if(commands.begin(), commands.end(),
                               [&](const Command& c) { return !m_commandsRun.contains(c.caption); });
    const Command command = chosen != commands.end() ? *chosen : pickFrom(commands);
    m_commandsRun.append(command.caption);
    return PlannedStep{QStringLiteral("command %1").arg(command.caption), [command] {
                           if (command.action)
                               command.action->trigger();
                           else if (command.button)
                               command.button->click();
                       }};
}

std::optional<PlannedStep> ActionChooser::closeWindow(const Scene& scene)
{
    QPointer<QWidget> window = scene.window;
    // On the main window, an active MDI child is closed in place of the main window.
    if (!scene.modal && window == m_mainWindow) {
        const auto* area = m_mainWindow->findChild<QMdiArea*>();
        if (QPointer<QMdiSubWindow> child = area ? area->activeSubWindow() : nullptr)
            return PlannedStep{QStringLiteral("close child window %1").arg(child->windowTitle()), [child] {
                                   if (child)
                                       child->close();
                               }};
        // With no child open, the main window itself is closed one draw in four. Closing it does
        // not end the run, since the child run turns off quitting when the last window closes.
        if (pick(0, 3) != 0)
            return std::nullopt;
    }
    return PlannedStep{QStringLiteral("close window %1").arg(Describe(window)), [window] {
                           if (window)
                               window->close();
                       }};
}

std::optional<PlannedStep> ActionChooser::troubleDatabase(const Scene&)
{
    if (m_lock.held())
        return std::nullopt;
    // The trouble starts here, at planning, so the step performs nothing and its description is
    // the lock's report.
    const QString done = m_lock.take(m_random);
    if (done.isEmpty())
        return std::nullopt;
    return PlannedStep{done, [] {}};
}

}  // namespace monkey
