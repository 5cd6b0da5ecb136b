#pragma once
// Writes a prepared report to a PDF file. The file is written beside the
// target and moved over it only when complete, so a failure keeps the old one.
#include "ReportDocument.h"

#include <QString>

namespace platform::report {

class PdfExport {
public:
    /// Throws ReportError when the file cannot be written.
    static void write(const ReportDocument& document, const QString& fileName, const QString& title = QString());
};

}  // namespace platform::report
