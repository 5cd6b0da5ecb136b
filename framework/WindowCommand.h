#pragma once
// A command of a main window: one of the window class's own handlers
// (void Handler()), held so that the constant tables listing a program's
// commands need no template of their own. An empty command does nothing.
//
//     const MenuItem kItems[] = {{"Mnu_MainBase_Section", "科室部门", &TFrm_MDI::Mnu_MainBase_SectionClick}};
#include <cstddef>
#include <functional>

namespace framework {

class TFrm_BaseMDI;

class WindowCommand {
public:
    WindowCommand() = default;
    WindowCommand(std::nullptr_t) {}
    /// The handler runs on the window the command is given to, which must be a Window.
    template <typename Window>
    WindowCommand(void (Window::*handler)())
        : m_run([handler](TFrm_BaseMDI& window) { (static_cast<Window&>(window).*handler)(); })
    {
    }

    explicit operator bool() const { return bool(m_run); }
    void operator()(TFrm_BaseMDI& window) const
    {
        if (m_run)
            m_run(window);
    }

private:
    std::function<void(TFrm_BaseMDI&)> m_run;
};

}  // namespace framework
