#pragma once
// While an MDI child's menus are merged into the main window's menu bar,
// the shortcuts of their entries (the bill menu's F2, Ctrl+Ins …) also work
// when the focus is in the main window's own parts: the navigation panel,
// the tool bars, the menu bar. Inside the child the child's own shortcuts
// answer; this only covers the rest of the main window, so no key is ever
// claimed twice.
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMdiArea;

namespace framework {

class MergedShortcuts : public QObject {
public:
    MergedShortcuts(QMainWindow& window, QMdiArea& area);

    /// The merged top-level menu entries (their sub-menus' entries carry
    /// the shortcuts); an empty list when no child menu is merged.
    void setMenus(const QList<QAction*>& menus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchMainWindowParts();
    QAction* actionFor(const QKeyEvent& key) const;

    QMainWindow& m_window;
    QMdiArea& m_area;
    QList<QPointer<QAction>> m_menus;
};

}  // namespace framework
