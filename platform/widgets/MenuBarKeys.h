#pragma once
// The keys that open a main window's menu bar without the mouse, as on the
// clinics' Windows desktops: F10, or Alt pressed and released on its own,
// opens the first menu on its first entry; the arrows then walk the menus,
// Enter runs an entry and Esc closes the menu. Alt with a letter opens the
// menu whose caption marks that letter ("文件(&F)"), as Qt's menu bar does
// by itself. The keys act only while the focus is in the bar's own window:
// a modal window over it keeps its keys.
#include <QObject>

class QMenuBar;

namespace platform {

class MenuBarKeys : public QObject {
    Q_OBJECT
public:
    /// Watches for the keys for as long as the bar lives.
    static void install(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuBarKeys(QMenuBar& bar);
    /// The event goes to the focused control of the bar's window.
    bool forBarsWindow(QObject* watched) const;
    /// Opens the first menu; false when there is none to open.
    bool openFirstMenu();

    QMenuBar& m_bar;
    bool m_altAlone = false;  ///< Alt is down and no other key came since
};

}  // namespace platform
