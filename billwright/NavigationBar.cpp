/*
 * Builds a tool-box side bar. addGroup makes a page with a top-aligned column layout and remembers
 * that layout by its index. addItem puts a command button into the layout of the group at that
 * index.
 */
#include "NavigationBar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace billwright {

namespace {
constexpr int kLargeIcon = 24;
}

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent) {}

int NavigationBar::addGroup(const QString& caption)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_groups << layout;
    const int index = QToolBox::addItem(page, caption);
    // Adding a group always turns the box back to its first page, so the first group is the one
    // open however many groups follow.
    setCurrentIndex(0);
    return index;
}

QToolButton* NavigationBar::addItem(int group, const QString& name, const QString& caption, const QIcon& icon,
                                    const std::function<void()>& command)
{
    // An index that addGroup never returned gives a null layout from value(); no button is then
    // made and null is returned.
    QVBoxLayout* layout = m_groups.value(group);
    if (!layout)
        return nullptr;
    auto* button = new QToolButton(layout->parentWidget());
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(QSize(kLargeIcon, kLargeIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // The command is copied into the slot, and an empty one makes the click do nothing.
    connect(button, &QToolButton::clicked, this, [command] {
        if (command)
            command();
    });
    layout->addWidget(button);
    return button;
}

}  // namespace billwright
