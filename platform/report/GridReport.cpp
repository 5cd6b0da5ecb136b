#include "GridReport.h"

#include "Report.h"

#include "Dataset.h"

#include <QPageSize>

#include <algorithm>
#include <numeric>

namespace platform::report {

namespace {

constexpr double kTitleHeightMm = 12;
constexpr double kHeaderHeightMm = 7;
constexpr double kRowHeightMm = 6;
constexpr double kFooterHeightMm = 6;
constexpr double kMinColumnMm = 8;

ReportObject textObject(const QRectF& rect, TextTemplate text, const QFont& font, int alignment, int frame)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.rectMm = rect;
    o.text = std::move(text);
    o.font = font;
    o.alignment = alignment;
    o.frame = frame;
    return o;
}

}  // namespace

ReportTemplate GridReport::makeTemplate(const QString& title, const std::vector<Column>& columns)
{
    ReportTemplate t;
    t.title = title;
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
    t.page.paperWidthMm = a4.width();
    t.page.paperHeightMm = a4.height();
    t.page.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    t.defaultFont.setPointSizeF(9);

    std::vector<double> widths;
    for (const Column& c : columns)
        widths.push_back(std::max(kMinColumnMm, c.displayWidth * kMmPerCharacter));
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total > t.page.contentWidthMm())
        t.page.landscape = true;
    if (total > t.page.contentWidthMm()) {
        const double scale = t.page.contentWidthMm() / total;
        for (double& w : widths)
            w *= scale;
    }
    const double content = t.page.contentWidthMm();

    QFont titleFont = t.defaultFont;
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    QFont headerFont = t.defaultFont;
    headerFont.setBold(true);

    Band titleBand;
    titleBand.kind = BandKind::Title;
    titleBand.heightMm = kTitleHeightMm;
    titleBand.objects.push_back(textObject(QRectF(0, 0, content, kTitleHeightMm - 2), TextTemplate::literal(title),
                                           titleFont, Qt::AlignCenter, FrameNone));

    Band header;
    header.kind = BandKind::ColumnHeader;
    header.heightMm = kHeaderHeightMm;
    Band rows;
    rows.kind = BandKind::MasterData;
    rows.dataset = QLatin1String(kDataset);
    rows.heightMm = kRowHeightMm;
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        header.objects.push_back(textObject(QRectF(x, 0, widths[i], kHeaderHeightMm),
                                            TextTemplate::literal(columns[i].caption), headerFont, Qt::AlignCenter,
                                            FrameAll));
        ReportObject cell = textObject(QRectF(x, 0, widths[i], kRowHeightMm),
                                       TextTemplate::field(QLatin1String(kDataset), columns[i].field), t.defaultFont,
                                       Qt::AlignLeft | Qt::AlignVCenter, FrameAll);
        cell.name = columns[i].field;
        rows.objects.push_back(std::move(cell));
        x += widths[i];
    }

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.heightMm = kFooterHeightMm;
    footer.objects.push_back(textObject(QRectF(0, 1, content, kFooterHeightMm - 1),
                                        TextTemplate::parse(QStringLiteral("第 [#PAGE] 页，共 [#PAGES] 页")),
                                        t.defaultFont, Qt::AlignRight | Qt::AlignVCenter, FrameNone));

    t.bands = {std::move(titleBand), std::move(header), std::move(rows), std::move(footer)};
    return t;
}

std::vector<GridReport::Column> GridReport::columnsOf(const platform::Dataset& dataset)
{
    std::vector<Column> columns;
    for (const Field& f : dataset.fields()) {
        if (f.visible)
            columns.push_back({f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel, f.displayWidth});
    }
    return columns;
}

void GridReport::setUp(Report& report, const QString& title, platform::Dataset& dataset)
{
    report.setTemplate(makeTemplate(title, columnsOf(dataset)));
    report.clearData();
    report.setDataset(QLatin1String(kDataset), &dataset);
}

int GridReport::preview(const QString& title, platform::Dataset& dataset, QWidget* parent)
{
    Report report;
    setUp(report, title, dataset);
    return report.showPreview(parent);
}

}  // namespace platform::report
