#pragma once
// What a step sees of the program: the window that takes input now (an
// open popup, else the modal dialog, else the active window, else the main
// window), the widget that has the keyboard focus in it, and what can be
// pressed there. Lists come in the widgets' creation order, so a seed
// picks the same widget again in a repeated run.
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QWidget;

namespace monkey {

struct Scene {
    QPointer<QWidget> window;  ///< takes input now; null when nothing is shown
    QPointer<QWidget> focus;   ///< the focused widget of that window, else the window
    bool modal = false;        ///< the window is a modal dialog (or a popup)

    /// Looks at the application now. mainWindow is the program's. The
    /// window found is activated when it is not, as a clerk's click would.
    static Scene current(QWidget* mainWindow);

    /// Enabled, visible buttons of the window (tool buttons too).
    QList<QAbstractButton*> buttons() const;
    /// Visible grids and lists of the window that hold at least one cell.
    QList<QAbstractItemView*> grids() const;
    /// The letters of the window's visible Alt mnemonics ("&S" in a caption).
    QList<QChar> mnemonics() const;
};

/// "QLineEdit Edt_Name in 门诊收费": class, object name and window title.
QString Describe(const QWidget* widget);

/// The commands of the main window's menus (submenus flattened, separators
/// and hidden or disabled items left out) and its navigation bar's buttons,
/// as the things a step opens windows with.
struct Command {
    QString caption;
    QPointer<QAction> action;          ///< a menu item, or
    QPointer<QAbstractButton> button;  ///< a navigation bar button
};
QList<Command> MainCommands(QWidget* mainWindow);

}  // namespace monkey
