/*
 * Renders each page of a ReportDocument into a PDF held in memory, mends its text maps, and only
 * then writes the bytes to the file.
 */
#include "PdfExport.h"

#include "FileWriter.h"
#include "PageRenderer.h"
#include "PdfTextMap.h"
#include "ReportError.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

void PdfExport::write(const ReportDocument& document, const QString& fileName, const QString& title)
{
    // Written in memory first: the text map is mended before the file
    // gets its bytes (PdfTextMap.h).
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ClinicSuite"));
        writer.setPageLayout(document.page.toPageLayout());
        QPainter painter;
        // If painter.begin fails, this throws before anything reaches the file.
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("无法生成PDF文件[%1]").arg(fileName));
        // The scale is measured once from the writer and used for every page.
        const double dpmm = PageRenderer::dotsPerMm(painter);
        for (int i = 0; i < document.pageCount(); ++i) {
            // The writer starts with one page, so a new page is opened only before the second and
            // later pages.
            if (i > 0)
                writer.newPage();
            PageRenderer::render(painter, document.pages.at(i), dpmm);
        }
        // Ending the painter completes the PDF in the buffer. The block then closes, destroying
        // writer and buffer, before the bytes are mended.
        painter.end();
    }
    PdfTextMap::mend(pdf, PdfTextMap::sharedGlyphs(document));
    FileWriter::write<ReportError>(fileName, pdf);
}

}  // namespace platform::report
