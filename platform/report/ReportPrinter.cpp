/*
 * Prints a ReportDocument through Qt's printing system. preparePrinter copies the report's page
 * layout onto the printer, and print renders the chosen page range with PageRenderer.
 * printWithDialog lets the user adjust the printer in a QPrintDialog before calling print. When
 * the printer writes a PDF, output goes to a scratch file that PdfTextMap amends and FileWriter
 * then writes under the requested name.
 */
#include "ReportPrinter.h"

#include "FileWriter.h"
#include "PageRenderer.h"
#include "PdfTextMap.h"
#include "ReportError.h"

#include "DialogService.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

namespace platform::report {

void ReportPrinter::preparePrinter(const ReportDocument& document, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(document.page.toPageLayout());
}

void ReportPrinter::print(const ReportDocument& document, QPrinter& printer)
{
    preparePrinter(document, printer);
    int from = 1;
    int to = document.pageCount();
    // Example: a 10-page report with a dialog range of 3 to 0 prints pages 3 to 10. A from page of
    // 12 leaves from above to, and nothing is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return;
    // A PDF printed to a file is written whole or not at all: Qt's printer
    // writes it to a scratch file first, FileWriter puts it in place.
    const QString pdfFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    QTemporaryDir scratch;
    const QString printed = scratch.filePath(QStringLiteral("printed.pdf"));
    if (!pdfFile.isEmpty())
        printer.setOutputFileName(printed);
    // Puts the caller's file name back on the printer on every exit, throws included, so the
    // caller sees its own name again rather than the scratch path.
    const auto restore = qScopeGuard([&] {
        if (!pdfFile.isEmpty())
            printer.setOutputFileName(pdfFile);
    });
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("无法启动打印机[%1]").arg(printer.printerName()));
    // Computed once from the painter's device and passed to every page render.
    const double dpmm = PageRenderer::dotsPerMm(painter);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        PageRenderer::render(painter, document.pages.at(page - 1), dpmm);
    }
    if (!painter.end() && !pdfFile.isEmpty())
        throw ReportError(QStringLiteral("无法生成PDF文件[%1]").arg(pdfFile));
    if (pdfFile.isEmpty())
        return;
    // Printed to a PDF file: its text stays searchable (PdfTextMap.h).
    PdfTextMap::mendFile(printed, PdfTextMap::sharedGlyphs(document));
    QFile file(printed);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("无法生成PDF文件[%1]：%2").arg(pdfFile, file.errorString()));
    FileWriter::write<ReportError>(pdfFile, file.readAll());
}

bool ReportPrinter::printWithDialog(const ReportDocument& document, QPrinter& printer, QWidget* parent)
{
    preparePrinter(document, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Limits the dialog's page range to the report's own pages.
    dialog.setMinMax(1, document.pageCount());
    if (platform::dialogs().execModal(dialog) != QDialog::Accepted)
        return false;
    print(document, printer);
    return true;
}

}  // namespace platform::report
