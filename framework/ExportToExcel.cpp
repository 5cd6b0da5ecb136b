/*
 * Writes a query's visible fields to an .xlsx workbook and can open it afterwards. ExportToExcel
 * blocks the query's signals while writeWorkbook walks it from the first record to eof.
 * writeWorkbook writes one header per visible field, then one row per record, then protects and
 * saves the sheet. After the walk, on success and before a failure is rethrown as KtError,
 * currentChanged is emitted once so listeners catch up. The opener comes from one process-wide
 * function that SetExportFileOpener replaces; while it is empty, the desktop default is used.
 */
#include "ExportToExcel.h"

#include "KtError.h"

#include "Dataset.h"
#include "ExportSettings.h"
#include "ReportError.h"
#include "WaitCursor.h"
#include "XlsxExport.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QUrl>

namespace framework {

namespace {

ExportFileOpener& fileOpener()
{
    // Function-local static, so every export shares one opener; it starts empty and the desktop
    // default applies.
    static ExportFileOpener opener;
    return opener;
}

void openWithDesktop(const QString& fileName)
{
    // Headless runs on the offscreen platform start no desktop application.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

// Money columns are shown with two decimals, as the programs show them.
bool isMoneyField(const platform::Field& field)
{
    // Matching is case-insensitive: a field "UnitPrice" of any kind, "sMONEY", or a Currency field
    // named "Total" all get the money format.
    return field.kind == platform::FieldKind::Currency || field.name.contains(QLatin1String("Money"), Qt::CaseInsensitive)
           || field.name.contains(QLatin1String("Price"), Qt::CaseInsensitive);
}

void writeWorkbook(platform::Dataset& query, const QString& fileName,
                   const std::function<void(platform::Dataset&)>& rowHandler)
{
    platform::report::XlsxExport sheet(fileName);

    std::vector<int> visible;
    std::vector<QString> formats;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const platform::Field& field = query.field(i);
        if (!field.visible)
            continue;
        // The column is the position among visible fields, not the field index: with field 0
        // hidden, field 1 goes to column 0 and field 2 to column 1, and `visible` maps each column
        // back.
        const int column = int(visible.size());
        visible.push_back(i);
        // Kept parallel to `visible`, so both are indexed by sheet column; an empty format leaves
        // the cell's own.
        formats.push_back(isMoneyField(field) ? QString::fromLatin1(platform::report::XlsxExport::kMoneyFormat)
                                              : QString());
        sheet.writeHeader(column, field.displayLabel.isEmpty() ? field.name : field.displayLabel);
        try {
            sheet.setColumnWidth(column, field.displayWidth);
        } catch (const platform::report::ReportError&) {
            // A width the sheet refuses leaves the column at its default width.
        }
    }

    // Row 0 holds the headers, so records start at row 1.
    int row = 1;
    for (query.first(); !query.eof(); query.next()) {
        for (size_t column = 0; column < visible.size(); ++column) {
            const int i = visible[column];
            sheet.writeCell(row, int(column), query.value(i), platform::isTextKind(query.field(i).kind),
                            formats[column]);
        }
        // Called once each row's cells are written, while the query still stands on that record.
        if (rowHandler)
            rowHandler(query);
        ++row;
    }

    // Protection is applied with the number of visible columns written.
    sheet.protect(platform::report::ExportSettings::sheetPassword(), int(visible.size()));
    sheet.save();
}

}  // namespace

void SetExportFileOpener(ExportFileOpener opener)
{
    fileOpener() = std::move(opener);
}

bool ExportToExcel(platform::Dataset* query, const QString& fileName, bool showExcel,
                   std::function<void(platform::Dataset&)> rowHandler)
{
    if (!query)
        return false;
    const platform::WaitCursor wait;
    // Grids and detail queries stand still while the query runs through its
    // records, and catch up with where it ends once the export is over.
    auto catchUp = [query] {
        if (query->isOpen())
            emit query->currentChanged(query->recNo());
    };
    try {
        // The blocker lives only inside the try block, so it is gone before either catchUp runs
        // and the re-emitted signal reaches listeners.
        const QSignalBlocker quiet(query);
        writeWorkbook(*query, fileName, rowHandler);
    } catch (const std::exception& e) {
        // Listeners are brought to the query's position even when the export fails, before the
        // error leaves.
        catchUp();
        throw KtError(QStringLiteral("输出出错，可能未安装Excel！\r") + ErrorText(e));
    }
    catchUp();
    if (showExcel) {
        // A set opener takes precedence over the desktop default.
        if (fileOpener())
            fileOpener()(fileName);
        else
            openWithDesktop(fileName);
    }
    return true;
}

}  // namespace framework
