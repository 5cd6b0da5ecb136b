#pragma once
// An object of a band on the designer's page, drawn as it prints (texts
// show their expressions). It is selected by a click, moved by dragging
// (snapped to the scene's grid) and resized by dragging the handle at its
// bottom-right corner - for a line, its second end. It only changes what
// it shows; the scene turns the change into an edit once the mouse is
// released (currentObject()).
#include "ObjectRef.h"
#include "ReportTemplate.h"

#include <QGraphicsItem>

namespace platform::report {

class DesignScene;

class ObjectItem : public QGraphicsItem {
public:
    enum { Type = UserType + 2 };

    ObjectItem(DesignScene& scene, ObjectRef ref, const ReportObject& object, QGraphicsItem* band);

    int type() const override { return Type; }
    ObjectRef ref() const { return m_ref; }
    /// The object as shown now: moved and resized by the mouse.
    ReportObject currentObject() const;

    /// Whether a scene point lies on the resize handle of this selected object.
    bool handleAt(QPointF scenePos) const { return onHandle(mapFromScene(scenePos)); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool isLine() const { return m_object.kind == ReportObject::Kind::Line; }
    /// The shape in item coordinates: the rectangle, or the line's bounds.
    QRectF shapeRect() const;
    /// Where the resize handle is, in item coordinates.
    QPointF handlePoint() const;
    bool onHandle(QPointF local) const;
    double handleMm() const;

    DesignScene& m_scene;
    ObjectRef m_ref;
    ReportObject m_object;
    QPointF m_origin;   ///< where the object's own coordinates put the item
    QSizeF m_size;      ///< Text, Picture: the size shown
    QLineF m_line;      ///< Line: in item coordinates
    bool m_resizing = false;
};

}  // namespace platform::report
