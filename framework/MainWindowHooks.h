#pragma once
// The first-activation hooks every main window has, the framework's base
// and the configuration tool's own alike: InitData, then InitView, run once
// when the window is first activated. A failure is shown as "初始化错误！"
// and its text, and the hooks never run again. Once they have run, the
// start-up notice is told that the program is up (MainWindowStarted).
//
// A window class derives from its Qt window class first and from this
// second, and passes its events through activationEvent().
class QEvent;

namespace framework {

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;

    /// First-activation hooks, run once, InitData first. Empty in the base.
    virtual void InitData();
    virtual void InitView();

    /// Runs InitData then InitView on the first call only; the window calls
    /// it when it is first activated.
    void FormActivate();
    bool isFirstActivationPending() const { return m_firstActivation; }

protected:
    /// Called by the window's event() after the Qt class has handled it:
    /// an activation runs FormActivate.
    void activationEvent(const QEvent& event);

private:
    bool m_firstActivation = true;
};

}  // namespace framework
