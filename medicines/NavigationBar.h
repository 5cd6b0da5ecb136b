#pragma once
// The side navigation bar of the main window (the stand-in for the classic
// "nav bar"): groups stacked like the pages of a tool box, each holding
// large flat buttons with a picture above the caption. The first group
// added is the one open.
#include <QToolBox>

#include <functional>

class QToolButton;

namespace medicines {

class NavigationBar : public QToolBox {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    /// Adds a group named `name` (objectName) and returns its index.
    int addGroup(const QString& name, const QString& caption);
    /// Adds an item (objectName `name`) at the end of a group; a click runs
    /// the command. Null for a group that does not exist.
    QToolButton* addItem(int group, const QString& name, const QString& caption,
                         const std::function<void()>& command);
};

}  // namespace medicines
