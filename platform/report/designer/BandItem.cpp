/*
 * Draws one template band in the designer scene as a rectangle in millimetres and passes presses
 * and hovers back to the DesignScene that owns it. The scene decides which band is current and
 * drags the bottom edge itself. This item only reports whether a scene point lies on that edge and
 * shows the resize cursor there. paint reads the scene's current band and grid setting on every
 * repaint, so the scene only needs to call update().
 */
#include "BandItem.h"

#include "DesignScene.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>


namespace platform::report {

namespace {

/// How far above and below the bottom edge (mm) a press takes the edge:
/// little below it, where the next band's objects begin.
constexpr double kEdgeAboveMm = 0.8;
constexpr double kEdgeBelowMm = 0.3;

}  // namespace

BandItem::BandItem(DesignScene& scene, int index, const Band& band, double widthMm)
    : QGraphicsRectItem(0, 0, widthMm, band.heightMm), m_scene(scene), m_index(index)
{
    // The caption is built once here, so a changed dataset appears only when the scene rebuilds
    // its items.
    m_caption = caption(band.kind);
    if (band.kind == BandKind::MasterData)
        m_caption += QStringLiteral("：") + band.dataset;
    setAcceptHoverEvents(true);
    setZValue(1);
}

QString BandItem::caption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("标题");
    case BandKind::PageHeader: return QStringLiteral("页眉");
    case BandKind::ColumnHeader: return QStringLiteral("栏头");
    case BandKind::MasterData: return QStringLiteral("主数据");
    case BandKind::ColumnFooter: return QStringLiteral("栏脚");
    case BandKind::Summary: return QStringLiteral("汇总");
    case BandKind::PageFooter: return QStringLiteral("页脚");
    }
    return {};
}

void BandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = rect();
    const bool current = m_scene.currentBand() == m_index;
    painter->fillRect(r, current ? QColor(232, 240, 255) : QColor(248, 248, 248));
    // Every fifth grid line as dots, while objects snap to the grid.
    if (m_scene.snapToGrid()) {
        painter->setPen(QPen(QColor(180, 180, 200), 0));
        // With the 1 mm grid, dots fall every 5 mm, starting one step in, so none lands on the
        // band's top or left edge.
        const double step = 5 * DesignScene::kGridMm;
        for (double x = step; x < r.width(); x += step) {
            for (double y = step; y < r.height(); y += step)
                painter->drawPoint(QPointF(x, y));
        }
    }
    QPen pen(QColor(120, 120, 160), 0, Qt::DashLine);
    painter->setPen(pen);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // The caption in a small fixed size, whatever the scale.
    painter->save();
    // m11 is the scale from millimetres to device units. Undoing it makes one unit one device
    // pixel, so the 7-point caption and its (2, 9) offset keep their size at any zoom.
    const double dpmm = painter->worldTransform().m11();
    painter->scale(1 / dpmm, 1 / dpmm);
    QFont font = painter->font();
    font.setPointSizeF(7);
    painter->setFont(font);
    painter->setPen(QColor(100, 100, 140));
    painter->drawText(QPointF(2, 9), m_caption);
    painter->restore();
}

void BandItem::setHeightMm(double mm)
{
    QRectF r = rect();
    r.setHeight(mm);
    setRect(r);
}

bool BandItem::onBottomEdge(QPointF scenePos) const
{
    const QPointF local = mapFromScene(scenePos);
    // off is negative above the edge. For a band 20 mm high, a point at local y 19.5 gives -0.5
    // and counts, while one at 20.5 gives 0.5 and does not.
    const double off = local.y() - rect().bottom();
    return local.x() >= 0 && local.x() <= rect().width() && off >= -kEdgeAboveMm && off <= kEdgeBelowMm;
}

void BandItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_scene.setCurrentBand(m_index);
    event->ignore();
}

void BandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (onBottomEdge(event->scenePos()))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

}  // namespace platform::report
