/*
 * Builds a tool-box navigation bar whose pages each hold a column of flat buttons, aligned to the
 * top, with the icon above the text. addGroup() must create a page before addItem() can place
 * buttons in it, and each button's click runs the command it was given.
 */
#include "NavigationBar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kItemIconSize = 24;

}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent) {}

int NavigationBar::addGroup(const QString& caption, const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const int index = QToolBox::addItem(page, caption);
    // Set back to 0 after each add, so the first group stays open however many groups follow.
    setCurrentIndex(0);
    return index;
}

QToolButton* NavigationBar::addItem(int group, const QString& name, const QString& caption,
                                    const std::function<void()>& command, const QIcon& icon)
{
    QWidget* page = widget(group);
    // widget() gives null for an index with no page, so a bad group creates nothing and returns
    // null.
    if (!page)
        return nullptr;
    auto* item = new QToolButton(page);
    item->setObjectName(name);
    item->setText(caption);
    item->setIcon(icon);
    item->setIconSize(QSize(kItemIconSize, kItemIconSize));
    item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    item->setAutoRaise(true);
    // The command is copied into the lambda; an empty function makes the click do nothing.
    connect(item, &QToolButton::clicked, this, [command] {
        if (command)
            command();
    });
    // This is the page's QVBoxLayout from addGroup(), so items stack at the end, top-aligned.
    page->layout()->addWidget(item);
    return item;
}

}  // namespace platform
