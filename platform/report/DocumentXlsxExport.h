#pragma once
// Saves a prepared report as a spreadsheet: the cells of its DocumentTable
// (rows by position down the pages, columns by left edge; repeated headers
// and page footers left out). A text of several lines fills one row a line.
// Numbers stay numbers; amounts (numbers the report shows with two decimals,
// and texts that read as such, "12.50") are stored as numbers with the
// format 0.00.
#include "ReportDocument.h"

#include <QString>

namespace platform::report {

class DocumentXlsxExport {
public:
    /// Throws ReportError when the file cannot be written.
    static void write(const ReportDocument& document, const QString& fileName);
};

}  // namespace platform::report
