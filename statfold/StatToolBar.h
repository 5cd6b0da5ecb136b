#pragma once
// The tool bar of a statistics window: buttons with captions under their
// pictures, each named (action and button) for findChild. Every button runs
// its handler through the guarded command path. A caption's "&" letter
// ("&S保存") is the button's Alt key anywhere in the window, and the
// window's editors never take such a key as typed text.
#include "Glyph.h"

#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace statfold {

class StatToolBar {
public:
    StatToolBar(QWidget* window, const QString& name);

    QAction* add(const QString& name, const QString& caption, platform::Glyph glyph, std::function<void()> handler);
    QToolBar* bar() const { return m_bar; }

private:
    QWidget& m_window;
    QToolBar* m_bar;
};

}  // namespace statfold
