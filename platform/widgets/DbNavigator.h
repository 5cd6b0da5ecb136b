#pragma once
// A record navigator bar over a Dataset: first, prior, next, last, insert,
// delete, edit, post, cancel and refresh, plus custom buttons a window adds.
// The standard buttons are enabled from the dataset's state after every
// change: moves need a record to move to, insert and edit a writable
// dataset in browse state with (for edit, delete) a current record, post and
// cancel an edit in progress, refresh a browsing dataset. Custom buttons are
// the window's and stay as the window sets them.
//
// Delete runs a hook the window may replace. The default asks
// "删除不能恢复，请确认！" (Yes/No) through the dialog service and deletes only
// on Yes. A window whose dataset asks in its own before-delete event sets a
// hook that just deletes.
//
// Buttons are tool buttons named nbFirst … nbRefresh; a custom button gets
// the name it is given. Failures of an action are shown and change nothing.
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QToolButton;

namespace platform {

class Dataset;

enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    using DeleteHook = std::function<void(Dataset&)>;

    explicit DbNavigator(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }

    QToolButton* button(NavButton which) const;
    void setButtonVisible(NavButton which, bool visible);
    /// Shows exactly these standard buttons.
    void setVisibleButtons(const QList<NavButton>& buttons);
    /// Captions shown beside the pictures (an empty text shows the picture only).
    void setCaption(NavButton which, const QString& caption);
    /// Hints of the ten standard buttons in their order (first … refresh);
    /// a shorter list leaves the rest unchanged.
    void setHints(const QStringList& hints);

    /// Adds a button after the standard ones; it runs the handler on click.
    QToolButton* addCustomButton(const QString& name, const QString& caption, const std::function<void()>& handler);

    void setDeleteHook(DeleteHook hook);
    /// The default hook's question, used unless a hook is set.
    static void confirmAndDelete(Dataset& dataset);

    /// Runs a button's action as a click would (nothing when it is disabled).
    void click(NavButton which);
    /// Enables the standard buttons from the dataset's state.
    void updateButtons();

signals:
    void clicked(platform::NavButton which);

private:
    void run(NavButton which);

    QPointer<Dataset> m_dataset;
    QList<QMetaObject::Connection> m_connections;
    QList<QToolButton*> m_buttons;  // in NavButton order
    QBoxLayout* m_layout;
    DeleteHook m_deleteHook;
};

}  // namespace platform
