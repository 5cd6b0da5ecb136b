#pragma once
// Saves a prepared report as CSV text for spreadsheet programs: one line per
// row of its DocumentTable (the texts at one vertical position of a page,
// left to right, columns by left edge; repeated headers and page footers
// left out), every line with one field per column, empty where the row has
// no text there. Fields hold the printed texts; one a spreadsheet would run
// as a formula (beginning with =, +, -, @, tab or CR and not a number) gets a
// leading apostrophe, so it opens as text. A field holding the
// delimiter, a double quote or a line break is put in double quotes, its
// quotes doubled (RFC 4180 with the delimiter in place of the comma). Lines
// end with CR LF; the file is UTF-8 with a byte-order mark, so spreadsheet
// programs set to Chinese read it right. Written atomically.
#include "ReportDocument.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace platform::report {

class CsvExport {
public:
    struct Options {
        QChar delimiter = u';';
        /// Positions are multiplied by it before they are matched on the
        /// table's grid: 1 takes them as printed, more tells nearer ones apart.
        double scale = 1;
    };

    static QByteArray toBytes(const ReportDocument& document, const Options& options);
    static QByteArray toBytes(const ReportDocument& document) { return toBytes(document, Options{}); }
    /// Throws ReportError when the file cannot be written; the old file stays then.
    static void write(const ReportDocument& document, const QString& fileName, const Options& options);
    static void write(const ReportDocument& document, const QString& fileName)
    {
        write(document, fileName, Options{});
    }
};

}  // namespace platform::report
