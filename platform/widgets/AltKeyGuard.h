#pragma once
// Alt with a letter is a command key in these programs (the tool buttons'
// &S, &Q ...). One that is no command reaches the focused control as a key
// press carrying its letter, and Qt's text editors type that letter ("q"
// replacing a selected name). The guard, an application-wide filter, drops
// such key presses before a control that takes text sees them; commands are
// not touched (Qt runs shortcuts before the key press is delivered).
//
// Ctrl+Alt is left alone: on Windows AltGr arrives as Ctrl+Alt and types
// characters such as "@" or "€" on many keyboards.
#include <QObject>

namespace platform {

class AltKeyGuard : public QObject {
    Q_OBJECT
public:
    /// Installs the guard on the running application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace platform
