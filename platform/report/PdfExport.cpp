#include "PdfExport.h"

#include "PageRenderer.h"
#include "ReportError.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace platform::report {

void PdfExport::write(const ReportDocument& document, const QString& fileName, const QString& title)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("无法写入文件[%1]：%2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ClinicSuite"));
        writer.setPageLayout(document.page.toPageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("无法生成PDF文件[%1]").arg(fileName));
        const double dpmm = PageRenderer::dotsPerMm(painter);
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            PageRenderer::render(painter, document.pages.at(i), dpmm);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("无法写入文件[%1]：%2").arg(fileName, file.errorString()));
}

}  // namespace platform::report
