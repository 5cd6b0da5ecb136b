// A 2,000-row list report to PDF through the report layer (template, page
// model, renderer) against drawing the same texts at the same places with
// QPainter on QPdfWriter:   report <= 2x direct drawing.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "MemoryCursor.h"
#include "Report.h"
#include "TemplateReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using namespace platform::report;

// With these sizes a page holds 43 rows: the first row starts at 10 + 8 = 18 mm, and rows stop
// once the next would pass 281 mm, so the 2,000 rows fill 47 pages.
constexpr int kRows = 2000;
constexpr double kMarginMm = 10;
constexpr double kRowMm = 6;
constexpr double kHeaderMm = 8;
constexpr double kFooterMm = 6;
// Offsets are millimetres from the left margin, each column starting where the one before ends;
// the widths add up to 190 mm, which is A4's 210 mm less two 10 mm margins, the same places as the
// template's texts.
const double kColumnX[] = {0, 30, 90, 120, 150};
const double kColumnW[] = {30, 60, 30, 30, 40};

const char* kTemplate = R"(<clinic-report version="1" title="清单">
  <page paper="A4" margins="10"/>
  <band type="column-header" height="8">
    <text x="0" y="0" width="30" height="8" bold="true">编号</text>
    <text x="30" y="0" width="60" height="8" bold="true">名称</text>
    <text x="90" y="0" width="30" height="8" bold="true">数量</text>
    <text x="120" y="0" width="30" height="8" bold="true">单价</text>
    <text x="150" y="0" width="40" height="8" bold="true">金额</text>
  </band>
  <band type="master-data" dataset="RDD_Main" height="6">
    <text x="0" y="0" width="30" height="6">[RDD_Main.sID]</text>
    <text x="30" y="0" width="60" height="6">[RDD_Main.sName]</text>
    <text x="90" y="0" width="30" height="6" align="right">[RDD_Main.nCount]</text>
    <text x="120" y="0" width="30" height="6" align="right">[RDD_Main.nPrice|0.00]</text>
    <text x="150" y="0" width="40" height="6" align="right">[RDD_Main.nMoney|#,##0.00]</text>
  </band>
  <band type="page-footer" height="6">
    <text x="0" y="0" width="190" height="6" align="right">第[#PAGE]页</text>
  </band>
</clinic-report>)";

const QList<QVariantList>& rows()
{
    // Built once and shared by both benchmarks. For i = 1 the row is "YP0000000001", its name,
    // count 2, price 1.25 and amount 2.5.
    static const QList<QVariantList> data = [] {
        QList<QVariantList> out;
        for (int i = 1; i <= kRows; ++i) {
            const double price = (i % 97) * 0.25 + 1;
            const int count = i % 9 + 1;
            out.append(QVariantList{QStringLiteral("YP%1").arg(i, 10, 10, QLatin1Char('0')),
                                    QStringLiteral("药品名称%1").arg(i), count, price, price * count});
        }
        return out;
    }();
    return data;
}

QTemporaryDir& dir()
{
    // Both benchmarks write their PDFs here and overwrite the same file on every iteration.
    static QTemporaryDir d;
    return d;
}

void BM_ReportToPdf(benchmark::State& state)
{
    // The template is parsed before the loop, so parsing is not timed. The cursor and report are
    // built inside it, so their setup is timed.
    const ReportTemplate tmpl = TemplateReader::readText(kTemplate, QStringLiteral("bench"));
    const QString file = dir().filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        MemoryCursor cursor({QStringLiteral("sID"), QStringLiteral("sName"), QStringLiteral("nCount"),
                             QStringLiteral("nPrice"), QStringLiteral("nMoney")},
                            rows());
        Report report;
        report.setTemplate(tmpl);
        // The name must match the master-data band's dataset attribute and the field prefixes in
        // the template.
        report.setCursor(QStringLiteral("RDD_Main"), &cursor);
        report.exportPdf(file);
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

// The same texts, fonts, places and pages, drawn straight onto the writer.
void BM_DirectQPainterPdf(benchmark::State& state)
{
    const QString file = dir().filePath(QStringLiteral("direct.pdf"));
    const QStringList headers = {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量"),
                                 QStringLiteral("单价"), QStringLiteral("金额")};
    const QLocale c = QLocale::c();
    for (auto _ : state) {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        // The page layout has zero margins because rect() and the starting y add the 10 mm margin
        // themselves.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        // Device units per millimetre. At 1200 dpi this is about 47.24, so a 6 mm row is about 283
        // units tall.
        const double dpmm = painter.device()->logicalDpiX() / 25.4;
        QFont font;
        font.setPointSizeF(10);
        QFont bold = font;
        bold.setBold(true);
        auto rect = [dpmm](double x, double y, double w, double h) {
            return QRectF((kMarginMm + x) * dpmm, y * dpmm, w * dpmm, h * dpmm);
        };
        // 297 − 10 − 6 = 281 mm is where the footer band begins; no row may extend past it.
        const double bottom = 297 - kMarginMm - kFooterMm;
        int page = 1;
        double y = kMarginMm;
        auto header = [&] {
            painter.setFont(bold);
            for (int col = 0; col < 5; ++col)
                painter.drawText(rect(kColumnX[col], y, kColumnW[col], kHeaderMm), Qt::AlignLeft | Qt::AlignVCenter,
                                 headers[col]);
            y += kHeaderMm;
            painter.setFont(font);
        };
        auto footer = [&] {
            // The footer is drawn at the bottom limit, so it sits directly below the last row a
            // page can take.
            painter.drawText(rect(0, 297 - kMarginMm - kFooterMm, 190, kFooterMm), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("第%1页").arg(page));
        };
        header();
        for (const QVariantList& row : rows()) {
            // A row starting at 270 mm ends at 276 mm and fits. A row starting at 276 mm would end
            // at 282 mm, so the page is closed first and the header is repeated on the new page.
            if (y + kRowMm > bottom) {
                footer();
                writer.newPage();
                ++page;
                y = kMarginMm;
                header();
            }
            // Price and amount use two decimals, as the template's 0.00 and #,##0.00 formats ask.
            // Count and the texts are shown as they are.
            const QString texts[] = {row[0].toString(), row[1].toString(), row[2].toString(),
                                     QString::number(row[3].toDouble(), 'f', 2),
                                     c.toString(row[4].toDouble(), 'f', 2)};
            for (int col = 0; col < 5; ++col)
                painter.drawText(rect(kColumnX[col], y, kColumnW[col], kRowMm),
                                 (col >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, texts[col]);
            y += kRowMm;
        }
        footer();
        // end() completes the last page while the writer and the file are still open.
        painter.end();
    }
}
BENCHMARK(BM_DirectQPainterPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    // A GUI application is enough here because only fonts and painting are used, with no widgets.
    QGuiApplication app(argc, argv);
    return runWithRatios(argc, argv, {{"BM_ReportToPdf", "BM_DirectQPainterPdf", 2.0}});
}
