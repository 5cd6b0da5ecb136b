/*
 * Builds a window's tool bar and its buttons. Each add names the action and its button, connects
 * the handler through ConnectCommand and binds the caption's mnemonic to the window.
 */
#include "StatToolBar.h"

#include "CommandKeys.h"
#include "GuardedCommand.h"
#include "ImageList.h"
#include "Mnemonics.h"

#include <QAction>
#include <QToolBar>

namespace statfold {

StatToolBar::StatToolBar(QWidget* window, const QString& name) : m_window(*window), m_bar(new QToolBar(window))
{
    m_bar->setObjectName(name);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    new framework::CommandKeys(*window);
}

QAction* StatToolBar::add(const QString& name, const QString& caption, platform::Glyph glyph,
                          std::function<void()> handler)
{
    QAction* action = m_bar->addAction(platform::ImageList::glyphIcon(glyph), caption);
    action->setObjectName(name);
    // An empty handler leaves the action unconnected, but the button still gets its name and
    // mnemonic.
    if (handler)
        framework::ConnectCommand(action, &QAction::triggered, m_bar, std::move(handler));
    // The button the bar made for the action takes the same name, so findChild finds either.
    if (QWidget* button = m_bar->widgetForAction(action))
        button->setObjectName(name);
    platform::BindMnemonic(*action, m_window);
    return action;
}

}  // namespace statfold
