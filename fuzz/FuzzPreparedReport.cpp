// Fuzz target: the reader of prepared report files. Whatever the bytes, the
// result is a ReportError or a report that paints, and that is written and
// read back again.
#include "FuzzSupport.h"
#include "PageRenderer.h"
#include "PreparedReportFile.h"
#include "ReportError.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_prepared_report: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);  // fonts and pictures need the application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::report;
    PreparedReport report;
    try {
        report = PreparedReportFile::fromBytes(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz.rpd"));
    } catch (const ReportError&) {
        return 0;
    }
    QImage sheet(64, 64, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (const ReportPage& page : report.document.pages)
        PageRenderer::render(painter, page, 0.25);
    painter.end();
    try {
        const PreparedReport again =
            PreparedReportFile::fromBytes(PreparedReportFile::toBytes(report), QStringLiteral("again"));
        require(again.document.pageCount() == report.document.pageCount(), "pages written and read back");
    } catch (const ReportError&) {
        require(false, "a report read is written so that it reads back");
    }
    return 0;
}
