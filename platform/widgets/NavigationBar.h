#pragma once
// The side navigation bar of a main window (the stand-in for the classic
// "nav bar"): groups stacked like the pages of a tool box, each holding
// large flat buttons with a picture above the caption. A click on an item
// runs the command it was added with. The first group added is the one open.
#include <QIcon>
#include <QToolBox>

#include <functional>

class QToolButton;

namespace platform {

class NavigationBar : public QToolBox {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    /// Adds a group (its page named `name` when one is given) and returns its index.
    int addGroup(const QString& caption, const QString& name = QString());
    /// Adds an item (objectName `name`) at the end of a group; a click runs
    /// the command. A null icon leaves the item without a picture until one
    /// is set. Null for a group that does not exist.
    QToolButton* addItem(int group, const QString& name, const QString& caption,
                         const std::function<void()>& command, const QIcon& icon = QIcon());
};

}  // namespace platform
