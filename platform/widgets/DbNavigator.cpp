/*
 * A row or column of tool buttons that drives a Dataset. Each button runs its action through run,
 * which first commits any open grid cell editors, then updates the enabled states and emits
 * clicked. updateButtons recomputes those states both after each action and on every dataset
 * signal that setDataset connects. m_buttons, kSpecs and the enabled table all follow the
 * NavButton order, so an index is a NavButton.
 */
#include "DbNavigator.h"

#include "DataGrid.h"

#include "DataAction.h"
#include "Dataset.h"
#include "DialogService.h"
#include "ImageList.h"

#include <QBoxLayout>
#include <QToolButton>

namespace platform {

namespace {

// Object name, picture and default tooltip of one standard button.
struct ButtonSpec {
    const char* name;
    Glyph glyph;
    const char* hint;
};

// Default hints are what the buttons do; windows set their own wording.
const ButtonSpec kSpecs[] = {
    {"nbFirst", Glyph::First, "第一条"},   {"nbPrior", Glyph::Prior, "上一条"},
    {"nbNext", Glyph::Next, "下一条"},     {"nbLast", Glyph::Last, "最后一条"},
    {"nbInsert", Glyph::Insert, "增加"},   {"nbDelete", Glyph::Delete, "删除"},
    {"nbEdit", Glyph::Edit, "编辑"},       {"nbPost", Glyph::Post, "提交"},
    {"nbCancel", Glyph::Cancel, "取消"},   {"nbRefresh", Glyph::Refresh, "刷新"},
};

}  // namespace

DbNavigator::DbNavigator(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent),
      m_layout(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    // The button at index i is NavButton(i), so kSpecs must stay in enum order.
    for (int i = 0; i < int(std::size(kSpecs)); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kSpecs[i].name));
        b->setIcon(ImageList::glyphIcon(kSpecs[i].glyph));
        b->setToolTip(QString::fromUtf8(kSpecs[i].hint));
        b->setAutoRaise(true);
        const auto which = NavButton(i);
        // A click calls run directly; a disabled button cannot be clicked, so no enabled check is
        // needed here.
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
        m_layout->addWidget(b);
        m_buttons << b;
    }
    // The stretch stays last, which lets custom buttons be inserted just before it.
    m_layout->addStretch();
    updateButtons();
}

void DbNavigator::setDataset(Dataset* dataset)
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (m_dataset) {
        // Losing the dataset also refreshes the buttons, leaving the bar in its disabled state.
        auto update = [this] { updateButtons(); };
        m_connections << connect(m_dataset, &Dataset::stateChanged, this, update)
                      << connect(m_dataset, &Dataset::currentChanged, this, update)
                      << connect(m_dataset, &Dataset::layoutReset, this, update)
                      << connect(m_dataset, &Dataset::rowInserted, this, update)
                      << connect(m_dataset, &Dataset::rowRemoved, this, update)
                      << connect(m_dataset, &QObject::destroyed, this, update);
    }
    updateButtons();
}

QToolButton* DbNavigator::button(NavButton which) const
{
    // An index outside the list gives nullptr.
    return m_buttons.value(int(which));
}

void DbNavigator::setButtonVisible(NavButton which, bool visible)
{
    button(which)->setVisible(visible);
}

void DbNavigator::setVisibleButtons(const QList<NavButton>& buttons)
{
    // Only the standard buttons are affected; custom buttons are not in m_buttons.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(buttons.contains(NavButton(i)));
}

void DbNavigator::setCaption(NavButton which, const QString& caption)
{
    QToolButton* b = button(which);
    b->setText(caption);
    // An empty caption returns the button to icon-only.
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void DbNavigator::setHints(const QStringList& hints)
{
    // Extra hints beyond the ten buttons are ignored.
    for (int i = 0; i < hints.size() && i < m_buttons.size(); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

QToolButton* DbNavigator::addCustomButton(const QString& name, const QString& caption,
                                          const std::function<void()>& handler)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    // The handler is copied into the lambda; an empty handler makes the click do nothing.
    connect(b, &QToolButton::clicked, this, [handler] {
        if (handler)
            handler();
    });
    m_layout->insertWidget(m_layout->count() - 1, b);  // before the stretch
    return b;
}

void DbNavigator::setDeleteHook(DeleteHook hook)
{
    m_deleteHook = std::move(hook);
}

void DbNavigator::confirmAndDelete(Dataset& dataset)
{
    // The record is removed only when the question is confirmed.
    if (dialogs().confirm(QStringLiteral("删除不能恢复，请确认！"), QStringLiteral("确认")))
        dataset.remove();
}

void DbNavigator::updateButtons()
{
    Dataset* ds = m_dataset;
    const bool open = ds && ds->isOpen();
    const bool editing = open && ds->isEditing();
    const bool browsing = open && !editing;
    const bool writable = open && !ds->isReadOnly();
    const int row = open ? ds->recNo() : -1;
    const int count = open ? ds->recordCount() : 0;
    // Example: on row 0 of 3 records, first and prior are off and next and last are on; on row 2,
    // next and last go off.
    const bool canBack = open && row > 0;
    const bool canForward = open && row >= 0 && row < count - 1;

    // One entry per standard button, in NavButton order; custom buttons keep whatever state the
    // window gives them.
    const bool enabled[] = {
        canBack, canBack, canForward, canForward,
        writable && browsing,                      // insert
        writable && browsing && ds->hasCurrent(),  // delete
        writable && browsing && ds->hasCurrent(),  // edit
        editing,                                   // post
        editing,                                   // cancel
        browsing,                                  // refresh
    };
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

void DbNavigator::click(NavButton which)
{
    QToolButton* b = button(which);
    if (b && b->isEnabled())
        run(which);
}

void DbNavigator::run(NavButton which)
{
    Dataset* ds = m_dataset;
    if (!ds)
        return;
    // What a cell editor over the dataset still holds goes into the record
    // first, as Enter puts it there, so a post (or a move) works on what the
    // clerk sees; a text the cell refuses is named and the button does
    // nothing. Cancel is the one button that drops it.
    if (which != NavButton::Cancel) {
        // Every grid in the same window over this dataset is committed; the first one that refuses
        // stops the action.
        for (DataGrid* grid : window()->findChildren<DataGrid*>()) {
            if (grid->dataset() == ds && !grid->commitOpenEditor())
                return;
        }
    }
    runDataAction([this, ds, which] {
        switch (which) {
        case NavButton::First: ds->first(); break;
        case NavButton::Prior: ds->prior(); break;
        case NavButton::Next: ds->next(); break;
        case NavButton::Last: ds->last(); break;
        case NavButton::Insert: ds->insert(); break;
        case NavButton::Delete:
            // A hook set by the window replaces the default question completely.
            if (m_deleteHook)
                m_deleteHook(*ds);
            else
                confirmAndDelete(*ds);
            break;
        case NavButton::Edit: ds->edit(); break;
        case NavButton::Post: ds->post(); break;
        case NavButton::Cancel: ds->cancel(); break;
        case NavButton::Refresh: ds->requery(); break;
        }
    });
    // States are refreshed right away, then listeners learn which button ran.
    updateButtons();
    emit clicked(which);
}

}  // namespace platform
