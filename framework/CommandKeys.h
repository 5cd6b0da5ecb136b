#pragma once
// Keeps the keys of a window's commands working wherever the focus is inside
// the window. Text editors claim some keys for themselves before any
// shortcut sees them (Shift+Ins pastes, Ctrl+Ins copies, Shift+Del cuts),
// and an open grid cell editor does the same. For every key that one of the
// window's actions carries:
//  - a visible action's key runs the action, whatever editor has the focus;
//  - a hidden action's key (a command the window lists but does not offer)
//    does nothing at all there, rather than the editor's own binding.
//
//     framework::CommandKeys::of(*this);   // in the window's constructor
#include <QObject>

class QKeyEvent;
class QWidget;

namespace framework {

class CommandKeys : public QObject {
    Q_OBJECT
public:
    /// Watches the window's editors for as long as the window lives.
    explicit CommandKeys(QWidget& window);
    /// The window's one watcher, made on first use (a tool bar and the
    /// window itself may both ask for it).
    static CommandKeys& of(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class KeyUse { None, Command, Dead };
    KeyUse useOf(const QKeyEvent& key) const;
    bool inWindow(QObject* watched) const;

    QWidget& m_window;
};

}  // namespace framework
