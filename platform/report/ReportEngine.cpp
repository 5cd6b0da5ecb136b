/*
 * Turns a template and its data sources into a ReportDocument in one pass: run builds a private
 * engine, layout walks the bands in print order, and the finished document is moved out. m_y
 * tracks the next free millimetre on the current page, and m_bottom is the lowest point a band may
 * reach above the page footer. ensureSpace compares the two before each band and breaks the page
 * through finishPage and startPage. m_bodyPlaced tells whether a break can help, and m_inData
 * tells whether a new page repeats the column header.
 */
#include "ReportEngine.h"

#include "CheckBox.h"
#include "CursorPass.h"
#include "ReportError.h"

namespace platform::report {

namespace {

// Tolerance for comparing summed millimetre heights, so a band ending exactly at m_bottom still
// fits despite rounding in the sums.
constexpr double kEpsilonMm = 1e-6;

}  // namespace

ReportEngine::ReportEngine(const ReportTemplate& tmpl, const ReportSources& sources)
    : m_tmpl(tmpl), m_sources(sources), m_eval(sources)
{
    m_doc.page = tmpl.page;
}

ReportDocument ReportEngine::run(const ReportTemplate& tmpl, const ReportSources& sources)
{
    ReportEngine engine(tmpl, sources);
    engine.layout();
    return std::move(engine.m_doc);
}

void ReportEngine::layout()
{
    if (m_tmpl.isEmpty())
        throw ReportError(QStringLiteral("报表模板中没有任何区段，无法生成报表"));
    m_eval.validate(m_tmpl);

    const PageSetup& page = m_tmpl.page;
    const Band* footer = m_tmpl.band(BandKind::PageFooter);
    // Example: a 297 mm page with a 10 mm bottom margin and a 15 mm footer gives m_bottom 272, and
    // body bands must end at or above it.
    m_bottom = page.pageHeightMm() - page.marginsMm.bottom() - (footer ? footer->heightMm : 0);
    if (m_bottom <= page.marginsMm.top())
        throw ReportError(QStringLiteral("页脚太高，页面上没有可打印的位置"));

    startPage(true);
    if (const Band* header = m_tmpl.band(BandKind::ColumnHeader)) {
        ensureSpace(*header);
        place(*header, false);
    }
    if (const Band* master = m_tmpl.band(BandKind::MasterData)) {
        ReportCursor& cursor = *m_sources.cursor(master->dataset);
        CursorPass pass(cursor);
        // From here until the loop ends, every page break repeats the column header (see
        // startPage).
        m_inData = true;
        for (bool more = cursor.first(); more; more = cursor.next()) {
            // A break, with the old page's footer and the new page's headers, happens before this
            // record is accumulated and placed.
            ensureSpace(*master);
            m_eval.accumulate();
            place(*master, true);
        }
        m_inData = false;
    }
    // Placed as body after m_inData is cleared, so a break here opens a page without the column
    // header.
    for (BandKind kind : {BandKind::ColumnFooter, BandKind::Summary}) {
        if (const Band* band = m_tmpl.band(kind)) {
            ensureSpace(*band);
            place(*band, true);
        }
    }
    finishPage();
    fillPageCount();
}

void ReportEngine::startPage(bool first)
{
    m_doc.pages.emplace_back();
    m_eval.setPageNumber(m_doc.pageCount());
    m_y = m_tmpl.page.marginsMm.top();
    m_bodyPlaced = false;
    // The bands that open a page cannot move to another page: if they do not
    // fit on an empty one, no page will hold them.
    auto openWith = [this](BandKind kind) {
        if (const Band* band = m_tmpl.band(kind)) {
            if (m_y + band->heightMm > m_bottom + kEpsilonMm)
                throw ReportError(QStringLiteral("区段 %1 太高，一页放不下").arg(Band::kindTag(kind)));
            // The title counts as body, so on page 1 a band after it may break the page; headers
            // do not.
            place(*band, kind == BandKind::Title);
        }
    };
    if (first)
        openWith(BandKind::Title);
    openWith(BandKind::PageHeader);
    if (m_inData)
        openWith(BandKind::ColumnHeader);
}

void ReportEngine::finishPage()
{
    if (const Band* footer = m_tmpl.band(BandKind::PageFooter)) {
        // The footer always sits flush on the bottom margin, whatever m_y reached; this equals
        // m_bottom from layout.
        m_y = m_tmpl.page.pageHeightMm() - m_tmpl.page.marginsMm.bottom() - footer->heightMm;
        place(*footer, false);
    }
}

void ReportEngine::ensureSpace(const Band& band)
{
    if (m_y + band.heightMm <= m_bottom + kEpsilonMm)
        return;
    // Only headers are on this page: a fresh page would start the same way, so the band could
    // never fit.
    if (!m_bodyPlaced)
        throw ReportError(QStringLiteral("区段 %1 太高，一页放不下").arg(Band::kindTag(band.kind)));
    finishPage();
    startPage(false);
    // Checked again because the new page's repeated headers may leave less room than the band
    // needs.
    if (m_y + band.heightMm > m_bottom + kEpsilonMm)
        throw ReportError(QStringLiteral("区段 %1 太高，一页放不下").arg(Band::kindTag(band.kind)));
}

void ReportEngine::place(const Band& band, bool body)
{
    for (const ReportObject& object : band.objects)
        placeObject(band, object, m_y);
    m_y += band.heightMm;
    m_bodyPlaced = m_bodyPlaced || body;
}

void ReportEngine::placeObject(const Band& band, const ReportObject& object, double top)
{
    // Object positions are band-relative; e.g. an object at (5, 2) in a band at m_y 40 with a 20
    // mm left margin lands at (25, 42).
    const QPointF origin(m_tmpl.page.marginsMm.left(), top);
    PageItem item;
    item.name = object.name;
    item.band = band.kind;
    item.penWidthMm = object.penWidthMm;
    switch (object.kind) {
    case ReportObject::Kind::Text:
        item.kind = PageItem::Kind::Text;
        item.rectMm = object.rectMm.translated(origin);
        item.text = m_eval.text(object.text, object.format, &item.value, &item.valueFormat);
        item.font = object.font;
        item.flags = object.alignment | (object.wrap ? int(Qt::TextWordWrap) : 0);
        item.frame = object.frame;
        break;
    case ReportObject::Kind::Picture:
        item.kind = PageItem::Kind::Picture;
        item.rectMm = object.rectMm.translated(origin);
        item.image = m_eval.picture(object);
        item.keepAspect = object.keepAspect;
        break;
    case ReportObject::Kind::Line:
        item.kind = PageItem::Kind::Line;
        item.lineMm = object.lineMm.translated(origin);
        break;
    case ReportObject::Kind::CheckBox: {
        item.rectMm = object.rectMm.translated(origin);
        QVariant value;
        const QString text = m_eval.text(object.text, QString(), &value);
        // A single expression is judged by its raw value, and mixed text by the evaluated string.
        CheckBox::layOut(item, CheckBox::isTrue(object.text.isSingleExpression() ? value : QVariant(text)),
                         object.font);
        break;
    }
    }
    m_doc.pages.back().items.push_back(std::move(item));
}

void ReportEngine::fillPageCount()
{
    const QString marker(ExpressionEvaluator::kPageCountMarker);
    const QString count = QString::number(m_doc.pageCount());
    for (ReportPage& page : m_doc.pages) {
        for (PageItem& item : page.items) {
            // Only the text is patched, and a text item's value stays as evaluated. Example: with
            // 5 pages the marker becomes "5" on every page.
            if (item.kind == PageItem::Kind::Text && item.text.contains(marker))
                item.text.replace(marker, count);
        }
    }
}

}  // namespace platform::report
