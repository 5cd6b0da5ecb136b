#pragma once
// Saves a prepared report as a spreadsheet: every text on the pages becomes
// a cell, rows by their position down the pages, columns by their left
// edge. Headers repeated on later pages and page footers are left out, so
// a list report becomes one table; a text of several lines fills one row a
// line. Amounts (numbers the report shows with two decimals, and texts that
// read as such, "12.50") are stored as numbers with the format 0.00.
#include "ReportDocument.h"

#include <QString>

namespace platform::report {

class DocumentXlsxExport {
public:
    /// Throws ReportError when the file cannot be written.
    static void write(const ReportDocument& document, const QString& fileName);
};

}  // namespace platform::report
