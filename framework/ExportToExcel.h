#pragma once
// Exporting a query to a spreadsheet: the visible fields in field order, a
// header row of display labels (light fill, thin border, font "宋体", the
// fields' display widths), one row per record with texts kept as texts,
// numbers as numbers (money, price and currency fields with the format 0.00)
// and Null as a blank cell, and the sheet protected with
// the export password (platform/report/ExportSettings.h).
//
// The workbook (.xlsx) is written beside the target and moved over it only
// when complete: a failed export leaves the old file as it was.
#include <QString>

#include <functional>

namespace platform {
class Dataset;
}

namespace framework {

/// Opens a saved workbook for the user ("show Excel").
using ExportFileOpener = std::function<void(const QString& fileName)>;
/// Replaces the opener; an empty function restores the default, which hands
/// the file to the desktop and does nothing on the offscreen platform.
void SetExportFileOpener(ExportFileOpener opener);

/// Writes the query's visible fields into the workbook `fileName` and, with
/// showExcel, opens it afterwards. The row handler, if any, is called after
/// each record is written. The query is left at its end, on its last record;
/// grids do not follow it while it moves. False (nothing done) without a query.
/// Throws KtError("输出出错，可能未安装Excel！\r" + cause) on any failure,
/// a closed query included.
bool ExportToExcel(platform::Dataset* query, const QString& fileName, bool showExcel,
                   std::function<void(platform::Dataset&)> rowHandler = {});

}  // namespace framework
