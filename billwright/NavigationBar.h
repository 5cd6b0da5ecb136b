#pragma once
// The side navigation bar of the main window: groups stacked like the pages
// of a tool box, each holding large buttons with a picture and a caption.
// A click on an item runs the command it was added with. The first group
// is open at start.
#include <QIcon>
#include <QToolBox>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace billwright {

class NavigationBar : public QToolBox {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    /// Adds a group and returns its index.
    int addGroup(const QString& caption);
    /// Adds an item (its objectName is `name`) to a group.
    QToolButton* addItem(int group, const QString& name, const QString& caption, const QIcon& icon,
                         const std::function<void()>& command);

private:
    QList<QVBoxLayout*> m_groups;
};

}  // namespace billwright
