/*
 * Turns drops and key presses on the designer's page into DesignSession edits. The constructor
 * scales the view so that one scene unit, a millimetre, covers pixelsPerMm() screen pixels. A drag
 * is accepted only in the palette's MIME format, and while it moves only over a band. The drop
 * reads the object's kind and content, snaps the band-local point to the grid, adds the object and
 * selects it. Arrow and Delete keys act only with a selection. A ReportError from the session is
 * shown in an error box, and the template stays as it was.
 */
#include "DesignView.h"

#include "DesignPalette.h"
#include "DesignScene.h"
#include "DesignSession.h"
#include "ReportError.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "DialogService.h"

namespace platform::report {

namespace {

const QString kCaption = QStringLiteral("报表设计");
constexpr double kFineStepMm = 0.1;

}  // namespace

DesignView::DesignView(DesignScene& scene, QWidget* parent) : QGraphicsView(&scene, parent), m_scene(scene)
{
    setObjectName(QStringLiteral("DesignView"));
    setAcceptDrops(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setRenderHint(QPainter::Antialiasing);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // The scene is laid out in millimetres, so scaling both axes by pixels per millimetre shows
    // the page at true size.
    setTransform(QTransform::fromScale(pixelsPerMm(), pixelsPerMm()));
}

double DesignView::pixelsPerMm() const
{
    // There are 25.4 mm to the inch. At 96 logical dpi this gives about 3.78 pixels per
    // millimetre, and the horizontal figure serves for both axes.
    return logicalDpiX() / 25.4;
}

void DesignView::dragEnterEvent(QDragEnterEvent* event)
{
    // Any other format is ignored, so no drop cursor is shown for it.
    if (event->mimeData()->hasFormat(QLatin1String(DesignPalette::kMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignView::dragMoveEvent(QDragMoveEvent* event)
{
    // The drop is also refused over the space outside the bands, so the cursor shows no drop where
    // dropEvent would ignore it.
    const bool onBand = m_scene.bandAt(mapToScene(event->position().toPoint())) >= 0;
    if (onBand && event->mimeData()->hasFormat(QLatin1String(DesignPalette::kMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignView::dropEvent(QDropEvent* event)
{
    DesignSession::NewObject kind;
    QString content;
    // readMime fills `kind` and `content`; data it cannot read leaves the drop ignored.
    if (!DesignPalette::readMime(event->mimeData(), kind, content)) {
        event->ignore();
        return;
    }
    QPointF local;
    // bandAt gives the band's index and writes the point in that band's own millimetres to
    // `local`.
    const int band = m_scene.bandAt(mapToScene(event->position().toPoint()), &local);
    if (band < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DesignSession& session = m_scene.session();
    try {
        // The point is snapped to the grid first, then held at zero or more so the new object
        // never starts left of or above the band.
        const QPointF at(std::max(0.0, m_scene.snap(local.x())), std::max(0.0, m_scene.snap(local.y())));
        const ReportObject object = DesignSession::newObject(kind, at, session.reportTemplate().defaultFont, content);
        // addObjects returns where the objects went, and selecting exactly those refs makes the
        // new object the selection.
        m_scene.selectRefs(session.addObjects(band, {object}, QStringLiteral("添加对象")));
        // Focus comes back to the view, so arrows and Delete act on the new object straight away.
        setFocus(Qt::OtherFocusReason);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
    }
}

void DesignView::keyPressEvent(QKeyEvent* event)
{
    // Only two cases are taken over: Delete with no modifier, and an arrow with no modifier or
    // with Shift. Every other key, or any key with nothing selected, goes to QGraphicsView.
    const QList<ObjectRef> selection = m_scene.selectedRefs();
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up
                       || event->key() == Qt::Key_Down;
    const bool del = event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier;
    // The keypad flag is dropped so that keypad arrows count as plain arrows.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (selection.isEmpty() || !(del || (arrow && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)))) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // The event is accepted before editing, so a refused edit does not pass the key on to the base
    // view.
    event->accept();
    DesignSession& session = m_scene.session();
    try {
        if (del) {
            session.removeObjects(selection);
            return;
        }
        // With the grid on, one press moves by one grid step; with it off, by 0.1 mm.
        const double step = m_scene.snapToGrid() ? DesignScene::kGridMm : kFineStepMm;
        QPointF delta;
        switch (event->key()) {
        case Qt::Key_Left: delta = QPointF(-step, 0); break;
        case Qt::Key_Right: delta = QPointF(step, 0); break;
        case Qt::Key_Up: delta = QPointF(0, -step); break;
        // Only arrow keys get here, so the default case is Key_Down.
        default: delta = QPointF(0, step); break;
        }
        // With Shift the same delta becomes a change of size: Right makes it 1 step wider, Left
        // narrower, Down taller, Up shorter.
        if (mods == Qt::ShiftModifier)
            session.resizeObjects(selection, QSizeF(delta.x(), delta.y()));
        else
            session.moveObjects(selection, delta);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
    }
}

}  // namespace platform::report
