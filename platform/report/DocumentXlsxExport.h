#pragma once
// Saves a prepared report as a spreadsheet: every text on the pages becomes
// a cell, rows by their position down the pages, columns by their left
// edge. Headers repeated on later pages and page footers are left out, so
// a list report becomes one table. Amounts (numbers the report shows with
// two decimals) keep the number format 0.00.
#include "ReportDocument.h"

#include <QString>

namespace platform::report {

class DocumentXlsxExport {
public:
    /// Throws ReportError when the file cannot be written.
    static void write(const ReportDocument& document, const QString& fileName);
};

}  // namespace platform::report
