#include "DocumentXlsxExport.h"

#include "DocumentTable.h"
#include "XlsxExport.h"

#include <algorithm>
#include <vector>

namespace platform::report {

namespace {

// Roughly the width of one character of a default sheet column.
constexpr double kMmPerCharacter = 2.0;

// Amounts: numbers the report shows with two decimals ("#,##0.00", "0.00").
bool isMoney(const PageItem& item)
{
    const qsizetype point = item.valueFormat.lastIndexOf(u'.');
    if (point < 0)
        return false;
    qsizetype decimals = 0;
    for (qsizetype i = point + 1; i < item.valueFormat.size(); ++i) {
        const QChar c = item.valueFormat.at(i);
        if (c != u'0' && c != u'#')
            break;
        ++decimals;
    }
    return decimals == 2;
}

}  // namespace

void DocumentXlsxExport::write(const ReportDocument& document, const QString& fileName)
{
    const DocumentTable table(document);
    XlsxExport sheet(fileName);
    std::vector<double> widths(std::size_t(table.columnCount()), 0.0);
    for (const TableCell& cell : table.cells()) {
        const PageItem& item = *cell.item;
        const bool typed = item.value.isValid() && !item.value.isNull() && item.value.typeId() != QMetaType::QString;
        sheet.writeCell(cell.row, cell.column, typed ? item.value : QVariant(item.text), !typed,
                        typed && isMoney(item) ? QString::fromLatin1(XlsxExport::kMoneyFormat) : QString());
        double& width = widths[std::size_t(cell.column)];
        width = std::max(width, item.rectMm.width() / kMmPerCharacter);
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(int(c), std::max(4.0, widths[c]));
    sheet.save();
}

}  // namespace platform::report
