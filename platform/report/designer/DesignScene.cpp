/*
 * Shows a DesignSession's template as graphics items and turns mouse work back into session edits.
 * Whenever the session emits changed, rebuild discards every item and recreates the sheet, the
 * margin frame, one BandItem per band stacked down from the top margin, and one ObjectItem per
 * object. The selection is held as ObjectRef values in m_selection, so it survives that rebuild.
 * m_rebuilding mutes takeSelection while items are cleared or reselected in bulk. Band edge drags
 * are handled here rather than in BandItem. On release, commitMouseChanges compares the items with
 * the template and makes at most one edit.
 */
#include "DesignScene.h"

#include "BandItem.h"
#include "DesignSession.h"
#include "ObjectItem.h"
#include "ReportError.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "DialogService.h"

#include <cmath>

namespace platform::report {

namespace {

/// Room around the sheet.
constexpr double kBorderMm = 10;

}  // namespace

DesignScene::DesignScene(DesignSession& session, QObject* parent) : QGraphicsScene(parent), m_session(session)
{
    connect(&m_session, &DesignSession::changed, this, &DesignScene::rebuild);
    connect(this, &QGraphicsScene::selectionChanged, this, &DesignScene::takeSelection);
    rebuild();
}

DesignScene::~DesignScene()
{
    // Removing the items changes the selection: nobody is to hear of it now.
    disconnect(this, nullptr, this, nullptr);
    // With the flag set, any takeSelection still reached during clear() returns at once.
    m_rebuilding = true;
    clear();
}

double DesignScene::snap(double mm) const
{
    // With kGridMm at 1, 12.4 becomes 12, and 12.5 rounds away from zero to 13.
    return m_snap ? std::round(mm / kGridMm) * kGridMm : mm;
}

QList<ObjectRef> DesignScene::selectedRefs() const
{
    return m_selection;
}

void DesignScene::selectRefs(const QList<ObjectRef>& refs)
{
    m_rebuilding = true;
    clearSelection();
    // Items are reselected one by one with takeSelection muted, then one call reads the result
    // back and emits selectionMoved once.
    for (ObjectItem* item : m_objects)
        item->setSelected(refs.contains(item->ref()));
    m_rebuilding = false;
    takeSelection();
}

void DesignScene::setCurrentBand(int band)
{
    if (band == m_currentBand)
        return;
    m_currentBand = band;
    // Every band is repainted, because paint tints only the current one and the previous band must
    // lose its tint.
    for (BandItem* b : m_bands)
        b->update();
    emit selectionMoved();
}

int DesignScene::bandAt(QPointF scenePos, QPointF* local) const
{
    for (BandItem* b : m_bands) {
        const QPointF p = b->mapFromScene(scenePos);
        QRectF r = b->rect();
        r.setLeft(-kBorderMm);  // a drop just left of the margin still lands in the band
        // A band of height 0 has a rect that contains no point, so a point within 1 mm of its line
        // still finds it. Bands are tried top down and the first match wins.
        if (r.contains(p) || (r.height() == 0 && std::abs(p.y()) < 1)) {
            if (local)
                *local = p;
            return b->index();
        }
    }
    return -1;
}

BandItem* DesignScene::bandItem(int band) const
{
    // Out-of-range indices, -1 included, give null, so m_resizingBand can be passed in without a
    // check.
    return band >= 0 && band < m_bands.size() ? m_bands.at(band) : nullptr;
}

ObjectItem* DesignScene::objectItem(ObjectRef ref) const
{
    for (ObjectItem* item : m_objects) {
        if (item->ref() == ref)
            return item;
    }
    return nullptr;
}

void DesignScene::rebuild()
{
    m_rebuilding = true;
    clear();
    m_bands.clear();
    m_objects.clear();

    const ReportTemplate& t = m_session.reportTemplate();
    const PageSetup& page = t.page;
    double bandsHeight = 0;
    for (const Band& b : t.bands)
        bandsHeight += b.heightMm;
    // The sheet grows to fit the bands. A 297 mm page with 10 mm margins and 300 mm of bands is
    // drawn 320 mm tall.
    const double pageHeight = std::max(page.pageHeightMm(), page.marginsMm.top() + bandsHeight + page.marginsMm.bottom());
    m_pageRect = QRectF(0, 0, page.pageWidthMm(), pageHeight);
    m_contentRect = m_pageRect.adjusted(page.marginsMm.left(), page.marginsMm.top(), -page.marginsMm.right(),
                                        -page.marginsMm.bottom());
    setSceneRect(m_pageRect.adjusted(-kBorderMm, -kBorderMm, kBorderMm, kBorderMm));

    auto* sheet = addRect(m_pageRect, QPen(Qt::gray, 0), QBrush(Qt::white));
    // Z values -2 and -1 keep the sheet and the margin frame under the bands, which sit at 1.
    sheet->setZValue(-2);
    auto* margins = addRect(m_contentRect, QPen(QColor(200, 200, 220), 0, Qt::DotLine));
    margins->setZValue(-1);

    double y = page.marginsMm.top();
    for (int i = 0; i < int(t.bands.size()); ++i) {
        const Band& band = t.bands[size_t(i)];
        auto* bandItem = new BandItem(*this, i, band, page.contentWidthMm());
        bandItem->setPos(page.marginsMm.left(), y);
        addItem(bandItem);
        m_bands << bandItem;
        for (int j = 0; j < int(band.objects.size()); ++j)
            m_objects << new ObjectItem(*this, ObjectRef{i, j}, band.objects[size_t(j)], bandItem);
        y += band.heightMm;
    }
    // A current band beyond the new band count, as after a band is removed, is dropped.
    if (m_currentBand >= int(t.bands.size()))
        m_currentBand = -1;
    // Refs whose objects no longer exist match no item, so they fall out when takeSelection reads
    // the selection back.
    for (ObjectItem* item : m_objects)
        item->setSelected(m_selection.contains(item->ref()));
    m_rebuilding = false;
    takeSelection();
}

void DesignScene::takeSelection()
{
    if (m_rebuilding)
        return;
    m_selection.clear();
    for (ObjectItem* item : m_objects) {
        if (item->isSelected())
            m_selection << item->ref();
    }
    // After sorting, the first ref lies in the earliest band that holds a selected object, and
    // that band becomes current.
    std::sort(m_selection.begin(), m_selection.end());
    if (!m_selection.isEmpty())
        m_currentBand = m_selection.first().band;
    emit selectionMoved();
}

void DesignScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A band's bottom edge goes before the objects lying over it, but not
    // before the handle of a selected object.
    if (event->button() == Qt::LeftButton) {
        // Handles are checked over all objects first, so a handle near a band's edge wins over the
        // edge.
        const bool onHandle = std::any_of(m_objects.begin(), m_objects.end(),
                                          [event](ObjectItem* o) { return o->handleAt(event->scenePos()); });
        for (BandItem* b : m_bands) {
            if (!onHandle && b->onBottomEdge(event->scenePos())) {
                m_resizingBand = b->index();
                setCurrentBand(b->index());
                event->accept();
                return;
            }
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void DesignScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (BandItem* band = bandItem(m_resizingBand)) {
        // The height follows the pointer's y in band coordinates, snapped and clamped at 0. The
        // template stays unchanged until release.
        band->setHeightMm(std::max(0.0, snap(band->mapFromScene(event->scenePos()).y())));
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void DesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_resizingBand >= 0) {
        m_resizingBand = -1;
        event->accept();
    } else {
        QGraphicsScene::mouseReleaseEvent(event);
    }
    // This runs after every release, plain clicks included; it edits only when something differs
    // from the template.
    commitMouseChanges();
}

void DesignScene::commitMouseChanges()
{
    try {
        for (BandItem* b : m_bands) {
            const Band& band = m_session.reportTemplate().bands[size_t(b->index())];
            // A changed height is committed alone and returns at once, so one release commits
            // either a band height or object geometry.
            if (b->heightMm() != band.heightMm) {
                m_session.setBandHeight(b->index(), b->heightMm());
                return;
            }
        }
        std::vector<std::pair<ObjectRef, ReportObject>> changed;
        for (ObjectItem* item : m_objects) {
            const ReportObject now = item->currentObject();
            const ReportObject* before = m_session.object(item->ref());
            // Only the rectangle and the line decide whether an object counts as changed.
            if (before && (now.rectMm != before->rectMm || now.lineMm != before->lineMm))
                changed.emplace_back(item->ref(), now);
        }
        if (changed.empty())
            return;
        // The undo caption says resize when any rectangle size or line vector changed; a pure drag
        // keeps both, so it says move.
        const bool sized = std::any_of(changed.begin(), changed.end(), [this](const auto& c) {
            const ReportObject* before = m_session.object(c.first);
            return c.second.rectMm.size() != before->rectMm.size()
                   || (c.second.lineMm.p2() - c.second.lineMm.p1()) != (before->lineMm.p2() - before->lineMm.p1());
        });
        m_session.edit(sized ? QStringLiteral("改变大小") : QStringLiteral("移动"), [&](ReportTemplate& t) {
            for (auto& [ref, object] : changed) {
                // Each object is clamped into its band before it replaces the template's object.
                DesignSession::keepInBand(object, t, ref.band);
                t.bands[size_t(ref.band)].objects[size_t(ref.object)] = object;
            }
        });
    } catch (const ReportError& e) {
        // Errors here come from the session refusing the edit, for example when the changed
        // template would not read back.
        platform::dialogs().error(e.message(), QStringLiteral("报表设计"));
        rebuild();  // back to the template as it is
    }
}

void DesignScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    // This grey shows around the white sheet item.
    painter->fillRect(rect, QColor(160, 160, 160));
}

}  // namespace platform::report
