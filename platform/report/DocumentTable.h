#pragma once
// The texts of a prepared report as one table, as the spreadsheet and CSV
// exports write it: every text that is printed becomes a cell; a row is the
// texts at one vertical position of one page (tops closer than the grid are
// one position), a column the texts with one left edge, whatever the page.
// Rows and columns are numbered from 0 in page and position order. Headers
// repeated on later pages (page and column headers) and page footers are
// left out, so a list report becomes one table.
#include "ReportDocument.h"

#include <vector>

namespace platform::report {

struct TableCell {
    int row = 0;
    int column = 0;
    const PageItem* item = nullptr;  ///< a text item of the document
};

class DocumentTable {
public:
    /// Positions closer than this many millimetres are one row or column.
    static constexpr double kGridMm = 0.5;

    /// The document must outlive the table: cells point at its items.
    explicit DocumentTable(const ReportDocument& document, double gridMm = kGridMm);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    /// In page order, each page's items in placing order.
    const std::vector<TableCell>& cells() const { return m_cells; }

private:
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<TableCell> m_cells;
};

}  // namespace platform::report
