#pragma once
// A command of a window (a main window or a child window): one of the
// window class's own handlers (void Handler()), held so that the constant
// tables listing a window's commands need no template of their own. An
// empty command does nothing; any other runs through RunCommand, so a
// failure is shown and never leaves the menu, button or key that ran it.
//
//     const MenuItem kItems[] = {{"Mnu_MainBase_Section", "科室部门", &TFrm_MDI::Mnu_MainBase_SectionClick}};
#include "GuardedCommand.h"

#include <cstddef>
#include <functional>

class QWidget;

namespace framework {

class WindowCommand {
public:
    WindowCommand() = default;
    WindowCommand(std::nullptr_t) {}
    /// The handler runs on the window the command is given to, which must be a Window.
    template <typename Window>
    WindowCommand(void (Window::*handler)())
        : m_run([handler](QWidget& window) { (static_cast<Window&>(window).*handler)(); })
    {
    }
    /// A handler with a result (QWidget::close), the result left unused.
    template <typename Window, typename Result>
    WindowCommand(Result (Window::*handler)())
        : m_run([handler](QWidget& window) { (void)(static_cast<Window&>(window).*handler)(); })
    {
    }

    explicit operator bool() const { return bool(m_run); }
    void operator()(QWidget& window) const
    {
        if (m_run)
            RunCommand([&] { m_run(window); });
    }

private:
    std::function<void(QWidget&)> m_run;
};

}  // namespace framework
