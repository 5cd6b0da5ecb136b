#pragma once
// Lays its items out in rows, left to right, and starts a new row where the
// next item no longer fits: a tool bar in a window narrower than its
// buttons shows every one of them on a second row rather than hiding some
// behind an overflow arrow ("»") the clerk has to find with the mouse.
//
// Its size hint is one row of every item; its minimum is the widest item.
// Height follows width (hasHeightForWidth), so the layout holding it gives
// the rows the room they need.
#include <QLayout>
#include <QList>

namespace platform {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    /// Places the items within rect (only measures unless `place`); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};

}  // namespace platform
