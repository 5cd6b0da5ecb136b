/*
 * Shows one template object on its band in band millimetres. It keeps a copy of the object and its
 * own geometry: `m_origin`, and either `m_size` or `m_line` measured from that origin. Dragging
 * the item changes pos(), snapped by itemChange; dragging the handle changes `m_size` or the
 * line's second end. currentObject() puts pos() and that geometry back into a copy of the object.
 * paint() wraps the object as a one-item ReportPage for PageRenderer, then draws the unframed-text
 * outline, the selection outline and the handle.
 */
#include "ObjectItem.h"

#include "CheckBox.h"
#include "DesignScene.h"
#include "PageRenderer.h"
#include "TemplateWriter.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform::report {

// The band item is the parent, so the item's coordinates are the band's millimetres.
ObjectItem::ObjectItem(DesignScene& scene, ObjectRef ref, const ReportObject& object, QGraphicsItem* band)
    : QGraphicsItem(band), m_scene(scene), m_ref(ref), m_object(object)
{
    if (isLine()) {
        // A line's origin is the top-left of its two ends, so its item coordinates are never
        // negative. Example: (30,10)-(10,20) gives origin (10,10) and m_line (20,0)-(0,10).
        m_origin = QPointF(std::min(object.lineMm.x1(), object.lineMm.x2()),
                           std::min(object.lineMm.y1(), object.lineMm.y2()));
        m_line = object.lineMm.translated(-m_origin);
    } else {
        m_origin = object.rectMm.topLeft();
        m_size = object.rectMm.size();
    }
    // setPos runs before ItemSendsGeometryChanges is set, so the initial position is taken as
    // given, unsnapped.
    setPos(m_origin);
    // ItemSendsGeometryChanges is what routes position changes through itemChange for snapping.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

ReportObject ObjectItem::currentObject() const
{
    ReportObject o = m_object;
    // Translating by m_origin + moved equals translating by pos(), which puts the line back in
    // band coordinates; all other fields come unchanged from m_object.
    const QPointF moved = pos() - m_origin;
    if (isLine())
        o.lineMm = m_line.translated(m_origin + moved);
    else
        o.rectMm = QRectF(pos(), m_size);
    return o;
}

QRectF ObjectItem::shapeRect() const
{
    // The line's second end may lie left of or above its first after a resize, so the rectangle is
    // normalized.
    if (isLine())
        return QRectF(m_line.p1(), m_line.p2()).normalized();
    return QRectF(QPointF(0, 0), m_size);
}

double ObjectItem::handleMm() const
{
    // About six screen pixels at any scale.
    const auto views = scene() ? scene()->views() : QList<QGraphicsView*>();
    // m11 is the view's horizontal pixels per millimetre, with 4 assumed when no view shows the
    // scene. At 3.78 this gives a handle half-size of about 1.59 mm. The 0.1 floor keeps the
    // division finite.
    const double dpmm = views.isEmpty() ? 4 : views.first()->transform().m11();
    return 6 / std::max(dpmm, 0.1);
}

QPointF ObjectItem::handlePoint() const
{
    return isLine() ? m_line.p2() : shapeRect().bottomRight();
}

bool ObjectItem::onHandle(QPointF local) const
{
    const double h = handleMm();
    // The hit area is a square 2h wide centred on the handle, and it exists only while the item is
    // selected.
    return isSelected() && QRectF(handlePoint() - QPointF(h, h), QSizeF(2 * h, 2 * h)).contains(local);
}

QRectF ObjectItem::boundingRect() const
{
    const double h = handleMm();
    // The bounds are widened by h on each side so the handle square, and the widened click area of
    // a line, lie inside them for repainting and hit tests.
    return shapeRect().adjusted(-h, -h, h, h);
}

QPainterPath ObjectItem::shape() const
{
    // Clicks take the object itself (a thin line a little wider), and the handle when selected.
    QPainterPath path;
    const double h = handleMm();
    // A horizontal or vertical line has a zero-size rectangle, so it is widened by h/2 on each
    // side to give it a click area h wide.
    path.addRect(isLine() ? shapeRect().adjusted(-h / 2, -h / 2, h / 2, h / 2) : shapeRect());
    if (isSelected())
        path.addRect(QRectF(handlePoint() - QPointF(h, h), QSizeF(2 * h, 2 * h)));
    return path;
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double dpmm = painter->worldTransform().m11();
    PageItem item;
    item.name = m_object.name;
    item.penWidthMm = m_object.penWidthMm;
    switch (m_object.kind) {
    case ReportObject::Kind::Text:
        item.kind = PageItem::Kind::Text;
        item.rectMm = shapeRect();
        // textSource gives the template's source text, so the designer shows expressions and not
        // their values.
        item.text = TemplateWriter::textSource(m_object.text);
        item.font = m_object.font;
        item.flags = m_object.alignment | (m_object.wrap ? int(Qt::TextWordWrap) : 0);
        item.frame = m_object.frame;
        break;
    case ReportObject::Kind::Picture:
        item.kind = PageItem::Kind::Text;
        item.rectMm = shapeRect();
        // A picture with no field shows its file's source; with a field it shows dataset.field
        // instead.
        item.text = m_object.pictureField.isEmpty()
                        ? QStringLiteral("图片 %1").arg(TemplateWriter::textSource(m_object.pictureFile))
                        : QStringLiteral("图片 %1.%2").arg(m_object.pictureDataset, m_object.pictureField);
        item.flags = Qt::AlignCenter | Qt::TextWordWrap;
        item.frame = FrameAll;
        break;
    case ReportObject::Kind::Line:
        item.kind = PageItem::Kind::Line;
        item.lineMm = m_line;
        break;
    case ReportObject::Kind::CheckBox:
        // Drawn ticked, as it prints when its value is true.
        item.rectMm = shapeRect();
        // The value true lays the check box out ticked.
        CheckBox::layOut(item, true, m_object.font);
        break;
    }
    ReportPage page;
    page.items.push_back(item);
    // The grey fill goes on before rendering, so the picture's caption is drawn over it.
    if (m_object.kind == ReportObject::Kind::Picture)
        painter->fillRect(shapeRect(), QColor(235, 235, 235));
    // The renderer works in device pixels (dpmm to the millimetre) and sizes
    // fonts by the device; the scene is in millimetres, so undo the view's
    // scale for it, or every text would be drawn dpmm times too large.
    painter->save();
    painter->scale(1 / dpmm, 1 / dpmm);
    PageRenderer::render(*painter, page, dpmm);
    painter->restore();
    // A text without frame still shows where it lies.
    if (m_object.kind == ReportObject::Kind::Text && m_object.frame != FrameAll) {
        // A pen width of 0 is cosmetic: one pixel wide at any zoom.
        painter->setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(shapeRect());
    }
    if (isSelected()) {
        painter->setPen(QPen(QColor(0, 90, 220), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(shapeRect());
        // The drawn handle is half the size of the square that onHandle accepts, which makes it
        // easier to hit than it looks.
        const double h = handleMm() / 2;
        painter->fillRect(QRectF(handlePoint() - QPointF(h, h), QSizeF(2 * h, 2 * h)), QColor(0, 90, 220));
    }
}

QVariant ObjectItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Each coordinate of the proposed position is snapped, and the returned point is the position
    // the item takes.
    if (change == ItemPositionChange)
        return QPointF(m_scene.snap(value.toPointF().x()), m_scene.snap(value.toPointF().y()));
    return QGraphicsItem::itemChange(change, value);
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A left press on the handle starts a resize. The base handler is skipped, so that press
    // neither moves the item nor changes the selection.
    if (event->button() == Qt::LeftButton && onHandle(event->pos())) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // Bounds and shape depend on m_size and m_line, so the scene is told before they change.
    prepareGeometryChange();
    // The event position is in item coordinates, so the snapped point is the new second end, or
    // the new size measured from (0,0).
    const QPointF at(m_scene.snap(event->pos().x()), m_scene.snap(event->pos().y()));
    if (isLine()) {
        m_line.setP2(at);
    } else {
        // A rectangle dragged past its own top-left gets a size of zero, never a negative one; a
        // line's end may cross its start.
        m_size = QSizeF(std::max(0.0, at.x()), std::max(0.0, at.y()));
    }
    update();
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The scene takes the new place or size once the release has passed.
    m_resizing = false;
    QGraphicsItem::mouseReleaseEvent(event);
}

void ObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The cursor shows a diagonal resize arrow over the handle and a move cursor elsewhere on the
    // item.
    if (onHandle(event->pos()))
        setCursor(Qt::SizeFDiagCursor);
    else
        setCursor(Qt::SizeAllCursor);
}

}  // namespace platform::report
