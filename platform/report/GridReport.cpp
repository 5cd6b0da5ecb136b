/*
 * Builds an A4 grid template from a dataset's visible fields and binds the dataset to a report.
 * columnsOf turns fields into Columns and measures the first one's caption and formatted values
 * with textWidthMm. makeTemplate sizes the columns, picks the orientation and lays out a title, a
 * column header, one master-data row of field cells and a page footer. setUp and preview chain the
 * two and hand the result to Report; the bands go into the template in that order.
 */
#include "GridReport.h"

#include "Report.h"

#include "Dataset.h"
#include "ValueFormatter.h"

#include <QPageSize>

#include <algorithm>
#include <numeric>

namespace platform::report {

namespace {

// Band heights in millimetres. Header and row cells fill their band's height; the title object
// leaves 2 mm below it, and the footer object starts 1 mm down.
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
    // Each width is the largest of 8 mm, the display width at 1.8 mm a character, and the measured
    // need. A 10-character column gets 18 mm.
    for (const Column& c : columns)
        widths.push_back(std::max({kMinColumnMm, c.displayWidth * kMmPerCharacter, c.neededMm}));
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Portrait content is 206 mm (210 less two 2 mm margins). Wider columns switch the page to
    // landscape, 293 mm wide, and the second test narrows columns only if even that is too short.
    if (total > t.page.contentWidthMm())
        t.page.landscape = true;
    if (total > t.page.contentWidthMm()) {
        // The columns that need their width keep it; the others share the rest.
        double kept = 0;
        for (size_t i = 0; i < columns.size(); ++i)
            kept += columns[i].neededMm > 0 ? widths[i] : 0;
        // Example: 393 mm of columns with a 40 mm kept column on 293 mm gives the rest a scale of
        // 253/353, about 0.72. When the kept columns alone exceed the page, the scale is 0. The
        // 1e-9 floor avoids dividing by zero when every column is kept.
        const double scale = std::max(0.0, t.page.contentWidthMm() - kept) / std::max(1e-9, total - kept);
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].neededMm <= 0)
                widths[i] *= scale;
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
    // x runs along the columns, so each column's header cell and data cell share the same left
    // edge and width.
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        header.objects.push_back(textObject(QRectF(x, 0, widths[i], kHeaderHeightMm),
                                            TextTemplate::literal(columns[i].caption), headerFont, Qt::AlignCenter,
                                            FrameAll));
        ReportObject cell = textObject(QRectF(x, 0, widths[i], kRowHeightMm),
                                       TextTemplate::field(QLatin1String(kDataset), columns[i].field, columns[i].format),
                                       t.defaultFont,
                                       Qt::AlignLeft | Qt::AlignVCenter, FrameAll);
        // The cell carries the field's name, which becomes the name of the page items made from
        // it.
        cell.name = columns[i].field;
        rows.objects.push_back(std::move(cell));
        x += widths[i];
    }

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.heightMm = kFooterHeightMm;
    // Unlike the literal captions, the footer text is parsed, so its bracketed page number and
    // page count are worked out as pages are made.
    footer.objects.push_back(textObject(QRectF(0, 1, content, kFooterHeightMm - 1),
                                        TextTemplate::parse(QStringLiteral("第 [#PAGE] 页，共 [#PAGES] 页")),
                                        t.defaultFont, Qt::AlignRight | Qt::AlignVCenter, FrameNone));

    t.bands = {std::move(titleBand), std::move(header), std::move(rows), std::move(footer)};
    return t;
}

double GridReport::textWidthMm(const QString& text)
{
    // The grid prints at 9 pt: a Chinese character is about one em wide,
    // a letter or digit about six tenths of one.
    constexpr double kEmMm = 9 * 25.4 / 72;
    // 9 pt is 9/72 inch, 3.175 mm. "ABC" measures 3 × 0.62 em, about 5.91 mm, plus 2 mm of
    // padding: about 7.91 mm.
    constexpr double kPaddingMm = 2;
    double ems = 0;
    // Code units from U+2E80 up count one em, all below it 0.62 em. A character outside the Basic
    // Multilingual Plane is two code units and counts two ems.
    for (const QChar c : text)
        ems += c.unicode() < 0x2E80 ? 0.62 : 1.0;
    return ems * kEmMm + kPaddingMm;
}

std::vector<GridReport::Column> GridReport::columnsOf(const platform::Dataset& dataset)
{
    std::vector<Column> columns;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field& f = dataset.field(i);
        if (!f.visible)
            continue;
        // The caption falls back to the field name when the display label is empty. format starts
        // empty and neededMm at zero, so only the first visible column gets measured.
        Column column{f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel, f.displayWidth, QString(), 0};
        if (f.kind == FieldKind::Boolean)
            column.format = QStringLiteral("是/否");
        if (columns.empty()) {  // the key column: never cut
            // The first column needs the wider of its caption and its widest formatted value over
            // all records. An empty dataset leaves just the caption's width.
            column.neededMm = textWidthMm(column.caption);
            for (int row = 0; row < dataset.recordCount(); ++row)
                column.neededMm = std::max(column.neededMm,
                                           textWidthMm(ValueFormatter::format(dataset.valueAt(row, i), column.format)));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

void GridReport::setUp(Report& report, const QString& title, platform::Dataset& dataset)
{
    // Columns come from the dataset's fields as they are now. The dataset is bound under kDataset,
    // the name the master-data band and its cells use.
    report.setTemplate(makeTemplate(title, columnsOf(dataset)));
    report.clearData();
    report.setDataset(QLatin1String(kDataset), &dataset);
}

int GridReport::preview(const QString& title, platform::Dataset& dataset, QWidget* parent)
{
    Report report;
    setUp(report, title, dataset);
    // The report lives only for the preview, and showPreview's result is passed through.
    return report.showPreview(parent);
}

}  // namespace platform::report
