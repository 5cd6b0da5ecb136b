/*
 * Holds the template being designed with its undo stack and sends every change through edit. Each
 * change is applied to a copy, the copy is checked by writing it out and reading it back, and only
 * then is it pushed as a TemplateEditCommand. apply stores a template and emits changed, which
 * views listen to. Objects are addressed by ObjectRef, a band index and a position in that band.
 * open sets the file name that save writes to and clears the undo history.
 */
#include "DesignSession.h"

#include "FileWriter.h"
#include "ReportError.h"
#include "TemplateEditCommand.h"
#include "TemplateReader.h"
#include "TemplateWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform::report {

DesignSession::DesignSession(QObject* parent) : QObject(parent) {}

void DesignSession::open(const QString& path)
{
    ReportTemplate t;
    // A missing file is not an error: it starts an empty template titled after the file, so
    // "/x/bill.v2.rmf" gives "bill.v2".
    if (QFileInfo::exists(path)) {
        try {
            t = TemplateReader::readFile(path);
        } catch (const ReportError& e) {
            // The reader's message is kept, behind the template's path.
            throw ReportError(QStringLiteral("报表模板[%1]无法打开。\r详细：%2").arg(path, e.message()));
        }
    } else {
        t.title = QFileInfo(path).completeBaseName();
        t.defaultFont.setPointSizeF(10);
    }
    m_fileName = path;
    // The previous file's history is cleared before the new template arrives, so it cannot be
    // undone into.
    m_undo.clear();
    apply(t);
}

const ReportObject* DesignSession::object(ObjectRef ref) const
{
    if (ref.band < 0 || ref.band >= int(m_template.bands.size()))
        return nullptr;
    const auto& objects = m_template.bands[size_t(ref.band)].objects;
    if (ref.object < 0 || ref.object >= int(objects.size()))
        return nullptr;
    return &objects[size_t(ref.object)];
}

int DesignSession::bandIndex(BandKind kind) const
{
    for (size_t i = 0; i < m_template.bands.size(); ++i) {
        if (m_template.bands[i].kind == kind)
            return int(i);
    }
    return -1;
}

void DesignSession::edit(const QString& caption, const std::function<void(ReportTemplate&)>& change)
{
    // The change works on a copy. If it or the check throws, m_template and the undo stack stay as
    // they were.
    ReportTemplate after = m_template;
    change(after);
    checkReadable(after);
    m_undo.push(new TemplateEditCommand(*this, m_template, std::move(after), caption));
}

void DesignSession::checkReadable(const ReportTemplate& tmpl)
{
    try {
        // Writing the copy out and reading it back catches a template that the reader would refuse
        // when the file is opened later.
        TemplateReader::readText(TemplateWriter::toText(tmpl), QStringLiteral("报表模板"));
    } catch (const ReportError& e) {
        // The reader names a line of a file nobody sees: keep only its reason,
        // behind a sentence the clerk can act on.
        QString why = e.message();
        const int colon = int(why.indexOf(QStringLiteral("错误：")));
        // A message reading "...第3行错误：xyz" becomes "xyz"; the 3 skips the marker's three
        // characters.
        if (colon >= 0)
            why = why.mid(colon + 3);
        throw ReportError(QStringLiteral("这样修改后报表模板无效，修改没有生效。\r详细：%1").arg(why));
    }
}

void DesignSession::apply(const ReportTemplate& tmpl)
{
    m_template = tmpl;
    emit changed();
}

QList<ObjectRef> DesignSession::addObjects(int band, const std::vector<ReportObject>& objects, const QString& caption)
{
    QList<ObjectRef> refs;
    if (band < 0 || band >= int(m_template.bands.size()) || objects.empty())
        return refs;
    // first is read before the edit. A band holding 4 objects that is given 2 more returns refs
    // {band, 4} and {band, 5}.
    const int first = int(m_template.bands[size_t(band)].objects.size());
    edit(caption, [&](ReportTemplate& t) {
        auto& list = t.bands[size_t(band)].objects;
        list.insert(list.end(), objects.begin(), objects.end());
    });
    for (int i = 0; i < int(objects.size()); ++i)
        refs << ObjectRef{band, first + i};
    return refs;
}

void DesignSession::removeObjects(const QList<ObjectRef>& refs)
{
    QList<ObjectRef> sorted;
    for (const ObjectRef& r : refs) {
        // Refs that name no object are dropped before sorting.
        if (object(r))
            sorted << r;
    }
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end());
    edit(QStringLiteral("删除"), [&](ReportTemplate& t) {
        // From the last, so the indices of those still to go hold.
        for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
            auto& list = t.bands[size_t(it->band)].objects;
            list.erase(list.begin() + it->object);
        }
    });
}

void DesignSession::keepInBand(ReportObject& o, const ReportTemplate& t, int band)
{
    // What lies outside its band, or has no size, is not printed: a drag or a
    // key stops at the band's edges and at the smallest size.
    constexpr double kSmallestMm = 1;
    // Both limits are at least 1 mm, so clamp's lower bound never exceeds its upper one, even for
    // a band of height 0.
    const double width = std::max(kSmallestMm, t.page.contentWidthMm());
    const double height = std::max(kSmallestMm, t.bands[size_t(band)].heightMm);
    if (o.kind == ReportObject::Kind::Line) {
        const auto inside = [&](QPointF p) {
            return QPointF(std::clamp(p.x(), 0.0, width), std::clamp(p.y(), 0.0, height));
        };
        // Each end is clamped on its own, so a line lying wholly outside collapses onto the band's
        // edge.
        o.lineMm = QLineF(inside(o.lineMm.p1()), inside(o.lineMm.p2()));
        return;
    }
    QRectF& r = o.rectMm;
    r.setSize(QSizeF(std::clamp(r.width(), kSmallestMm, width), std::clamp(r.height(), kSmallestMm, height)));
    // The size is clamped first, so width minus the object's width is never negative. An object 40
    // mm wide at x 170 on 180 mm of content moves to x 140.
    r.moveTo(std::clamp(r.x(), 0.0, width - r.width()), std::clamp(r.y(), 0.0, height - r.height()));
}

void DesignSession::moveObjects(const QList<ObjectRef>& refs, QPointF deltaMm)
{
    // A zero delta would push an undo entry that changes nothing.
    if (deltaMm.isNull())
        return;
    edit(QStringLiteral("移动"), [&](ReportTemplate& t) {
        for (const ObjectRef& r : refs) {
            // object() checks m_template, the state before the edit. Moves keep bands and indices
            // as they are, so the same ref holds in t.
            if (!object(r))
                continue;
            ReportObject& o = t.bands[size_t(r.band)].objects[size_t(r.object)];
            if (o.kind == ReportObject::Kind::Line)
                o.lineMm.translate(deltaMm);
            else
                o.rectMm.translate(deltaMm);
            // Moved by (5, 0), an object 10 mm wide at x 168 on 180 mm of content stops at x 170.
            keepInBand(o, t, r.band);
        }
    });
}

void DesignSession::resizeObjects(const QList<ObjectRef>& refs, QSizeF deltaMm)
{
    if (deltaMm.isNull())
        return;
    edit(QStringLiteral("改变大小"), [&](ReportTemplate& t) {
        for (const ObjectRef& r : refs) {
            if (!object(r))
                continue;
            ReportObject& o = t.bands[size_t(r.band)].objects[size_t(r.object)];
            if (o.kind == ReportObject::Kind::Line) {
                // For a line, the delta moves only the second end. The width part lengthens a
                // horizontal line; the height part tilts it.
                o.lineMm.setP2(o.lineMm.p2() + QPointF(deltaMm.width(), deltaMm.height()));
            } else {
                o.rectMm.setWidth(o.rectMm.width() + deltaMm.width());
                o.rectMm.setHeight(o.rectMm.height() + deltaMm.height());
            }
            keepInBand(o, t, r.band);
        }
    });
}

void DesignSession::setObject(ObjectRef ref, const ReportObject& changed)
{
    if (!object(ref))
        return;
    // The whole object is replaced and not clamped, unlike a move or resize.
    edit(QStringLiteral("修改属性"), [&](ReportTemplate& t) { t.bands[size_t(ref.band)].objects[size_t(ref.object)] = changed; });
}

int DesignSession::addBand(BandKind kind, const QString& dataset)
{
    // A template holds at most one band of each kind.
    if (bandIndex(kind) >= 0)
        throw ReportError(QStringLiteral("报表中已经有这个区段了。"));
    if (kind == BandKind::MasterData && dataset.trimmed().isEmpty())
        throw ReportError(QStringLiteral("主数据区段要指定数据集。"));
    int at = 0;
    // Bands stay ordered by kind: the new band goes before the first band whose kind compares
    // greater, or at the end.
    while (at < int(m_template.bands.size()) && m_template.bands[size_t(at)].kind < kind)
        ++at;
    edit(QStringLiteral("添加区段"), [&](ReportTemplate& t) {
        Band band;
        band.kind = kind;
        band.heightMm = 10;
        if (kind == BandKind::MasterData)
            band.dataset = dataset.trimmed();
        t.bands.insert(t.bands.begin() + at, std::move(band));
    });
    // The index returned is where the band was inserted.
    return at;
}

void DesignSession::removeBand(int band)
{
    if (band < 0 || band >= int(m_template.bands.size()))
        return;
    // The band's objects go with it.
    edit(QStringLiteral("删除区段"), [&](ReportTemplate& t) { t.bands.erase(t.bands.begin() + band); });
}

void DesignSession::setBandHeight(int band, double heightMm)
{
    // An unchanged height makes no edit and leaves no undo entry.
    if (band < 0 || band >= int(m_template.bands.size()) || m_template.bands[size_t(band)].heightMm == heightMm)
        return;
    edit(QStringLiteral("改变区段高度"), [&](ReportTemplate& t) { t.bands[size_t(band)].heightMm = heightMm; });
}

void DesignSession::save()
{
    const QByteArray text = TemplateWriter::toText(m_template);
    // The file replaced stays beside it, so a change can be taken back by
    // hand; saving what the file holds already keeps the backup as it is.
    QFile old(m_fileName);
    if (old.exists()) {
        // A failed read is told apart by error(), so an empty but readable file is not taken for
        // one.
        const QByteArray oldText = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
        if (old.error() != QFileDevice::NoError)
            throw ReportError(QStringLiteral("报表模板[%1]没有保存：不能读取原文件来备份：%2")
                                  .arg(m_fileName, old.errorString()));
        // The backup is written before the target, so if it fails the target keeps its old text.
        if (oldText != text)
            FileWriter::write<ReportError>(m_fileName + QStringLiteral(".bak"), oldText);
    }
    FileWriter::write<ReportError>(m_fileName, text);
    // The undo stack is marked clean only after both writes succeed; a throw leaves it dirty.
    m_undo.setClean();
}

ReportObject DesignSession::newObject(NewObject kind, QPointF atMm, const QFont& font, const QString& content)
{
    ReportObject o;
    o.font = font;
    o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    switch (kind) {
    case NewObject::Text:
        o.kind = ReportObject::Kind::Text;
        o.rectMm = QRectF(atMm, QSizeF(30, 6));
        // Empty content gives a default text, while a check box keeps its content empty.
        o.text = TextTemplate::parse(content.isEmpty() ? QStringLiteral("文本") : content);
        break;
    case NewObject::Frame:
        o.kind = ReportObject::Kind::Text;
        o.rectMm = QRectF(atMm, QSizeF(30, 15));
        // A frame is a text object with no text and every border drawn.
        o.frame = FrameAll;
        break;
    case NewObject::Picture:
        o.kind = ReportObject::Kind::Picture;
        o.rectMm = QRectF(atMm, QSizeF(20, 20));
        break;
    case NewObject::HorizontalLine:
        o.kind = ReportObject::Kind::Line;
        // Lines start at the given point: a horizontal one runs 50 mm to the right and a vertical
        // one 10 mm down.
        o.lineMm = QLineF(atMm, atMm + QPointF(50, 0));
        break;
    case NewObject::VerticalLine:
        o.kind = ReportObject::Kind::Line;
        o.lineMm = QLineF(atMm, atMm + QPointF(0, 10));
        break;
    case NewObject::CheckBox:
        o.kind = ReportObject::Kind::CheckBox;
        o.rectMm = QRectF(atMm, QSizeF(4, 4));
        o.text = TextTemplate::parse(content);
        break;
    }
    return o;
}

}  // namespace platform::report
