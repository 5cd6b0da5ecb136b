#pragma once
// The designer's page in millimetres: the sheet, its margins, the bands
// stacked from the top margin down in the template's order, and their
// objects. It is rebuilt from the session whenever the template changes and
// keeps the selection (by ObjectRef) across rebuilds. What the mouse moved
// or resized becomes one edit when the button is released.
#include "ObjectRef.h"

#include <QGraphicsScene>
#include <QList>

namespace platform::report {

class BandItem;
class DesignSession;
class ObjectItem;

class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    /// The grid step, in millimetres.
    static constexpr double kGridMm = 1.0;

    explicit DesignScene(DesignSession& session, QObject* parent = nullptr);
    ~DesignScene() override;

    DesignSession& session() { return m_session; }

    /// Positions snap to the grid while this is on (the default).
    void setSnapToGrid(bool on) { m_snap = on; }
    bool snapToGrid() const { return m_snap; }
    /// A length on the grid when snapping, else as it is.
    double snap(double mm) const;

    /// The selected objects, in template order.
    QList<ObjectRef> selectedRefs() const;
    void selectRefs(const QList<ObjectRef>& refs);

    /// The band clicked last (or holding the selection); -1 when none.
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);
    /// The band under a scene point and the point in its coordinates; -1 when none.
    int bandAt(QPointF scenePos, QPointF* local = nullptr) const;

    BandItem* bandItem(int band) const;
    ObjectItem* objectItem(ObjectRef ref) const;

signals:
    /// The selection or the current band changed.
    void selectionMoved();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void rebuild();
    void takeSelection();
    /// Turns what the mouse changed into one edit.
    void commitMouseChanges();

    DesignSession& m_session;
    QList<BandItem*> m_bands;
    QList<ObjectItem*> m_objects;
    QList<ObjectRef> m_selection;
    QRectF m_pageRect;
    QRectF m_contentRect;
    int m_currentBand = -1;
    int m_resizingBand = -1;  ///< the band whose bottom edge is dragged
    bool m_snap = true;
    bool m_rebuilding = false;
};

}  // namespace platform::report
