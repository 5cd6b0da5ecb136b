#pragma once
// Printing a master-data grid on the report engine: the title, the visible
// columns with their captions and widths, one row per record, 2 mm margins
// and page numbers. Portrait when the columns fit, else landscape; columns
// still too wide for landscape are narrowed in proportion, except the key
// column (the first), which stays as wide as its widest value so that no
// key is cut. Yes/no fields print as 是/否.
#include "ReportTemplate.h"

#include <QString>

#include <vector>

class QWidget;

namespace platform {
class Dataset;
}

namespace platform::report {

class Report;

class GridReport {
public:
    struct Column {
        QString field;
        QString caption;
        int displayWidth = 10;  ///< characters
        QString format;         ///< how values print ("是/否" for yes/no fields)
        double neededMm = 0;    ///< the key column: the width its widest value needs
    };

    /// Name the grid's rows are bound to in the template.
    static constexpr const char* kDataset = "Grid";
    static constexpr double kMarginMm = 2;
    /// Width of one display character of the grid's font.
    static constexpr double kMmPerCharacter = 1.8;

    static ReportTemplate makeTemplate(const QString& title, const std::vector<Column>& columns);
    /// The width a text of the grid's font needs, padding included.
    static double textWidthMm(const QString& text);
    /// The dataset's visible fields, in order, with display label and width;
    /// the first (the key column) with the width its values need.
    static std::vector<Column> columnsOf(const platform::Dataset& dataset);
    /// Sets up a report for the dataset (template and binding).
    static void setUp(Report& report, const QString& title, platform::Dataset& dataset);
    /// Shows the print preview of the grid (printing and page set-up are there).
    static int preview(const QString& title, platform::Dataset& dataset, QWidget* parent = nullptr);
};

}  // namespace platform::report
