// Fuzz target: the report-template reader. Whatever the bytes, the result is
// a template whose numbers a printer can take, or a ReportError.
#include "FuzzSupport.h"
#include "ReportError.h"
#include "TemplateReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_template_reader: %s\n", what);
        std::abort();
    }
}

// True only for a finite value no further than 2000 from zero, either side: -1500 passes, while
// 2500, infinity and NaN fail. Callers needing a sign check it themselves.
bool sane(double mm)
{
    return std::isfinite(mm) && std::fabs(mm) <= 2000;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);  // fonts need the application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::report;
    // Only a ReportError ends an input quietly. Any other exception escapes to the fuzzer and
    // counts as a finding.
    try {
        const ReportTemplate t = TemplateReader::readText(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz.rmf"));
        // Paper sizes must also be strictly positive: a width of 0 passes sane but fails here.
        require(t.page.paperWidthMm > 0 && sane(t.page.paperWidthMm), "paper width");
        require(t.page.paperHeightMm > 0 && sane(t.page.paperHeightMm), "paper height");
        for (const Band& band : t.bands) {
            require(sane(band.heightMm) && band.heightMm >= 0, "band height");
            for (const ReportObject& o : band.objects) {
                // Object positions and sizes may be negative or zero; only their magnitude is
                // bounded.
                require(sane(o.rectMm.x()) && sane(o.rectMm.y()) && sane(o.rectMm.width()) && sane(o.rectMm.height()),
                        "object rectangle");
                require(std::isfinite(o.font.pointSizeF()) && o.font.pointSizeF() > 0, "font size");
                // The pen width must only be finite, with no bound on its sign or size.
                require(std::isfinite(o.penWidthMm), "pen width");
            }
        }
    } catch (const ReportError&) {
    }
    return 0;
}
