#pragma once
// A band on the designer's page: a strip as wide as the page's content,
// captioned with its kind (and dataset). A click on it makes it the current
// band and passes through, so a rubber band can start there. Its bottom
// edge is dragged through the scene (objects may lie over it).
#include "Band.h"

#include <QGraphicsRectItem>

namespace platform::report {

class DesignScene;

class BandItem : public QGraphicsRectItem {
public:
    enum { Type = UserType + 1 };

    BandItem(DesignScene& scene, int index, const Band& band, double widthMm);

    int type() const override { return Type; }
    int index() const { return m_index; }
    /// The height shown: the band's, or the one being dragged.
    double heightMm() const { return rect().height(); }
    void setHeightMm(double mm);
    /// Whether a scene point lies on the bottom edge (a little above or below).
    bool onBottomEdge(QPointF scenePos) const;

    /// The caption of a band kind: "标题", "页眉", "主数据" ...
    static QString caption(BandKind kind);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:

    DesignScene& m_scene;
    int m_index;
    QString m_caption;
};

}  // namespace platform::report
