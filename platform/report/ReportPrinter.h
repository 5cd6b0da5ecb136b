#pragma once
// Sends a prepared report to a printer, optionally after the print dialog.
#include "ReportDocument.h"

class QPrinter;
class QWidget;

namespace platform::report {

class ReportPrinter {
public:
    /// Prints every page, or the range chosen in the print dialog. The
    /// printer takes the report's paper, orientation and full-page mode.
    /// Throws ReportError when the printer cannot be started.
    static void print(const ReportDocument& document, QPrinter& printer);
    /// Shows the print dialog (through the dialog service) first; false
    /// when the user cancelled it and nothing was printed.
    static bool printWithDialog(const ReportDocument& document, QPrinter& printer, QWidget* parent = nullptr);
    /// Gives the printer the report's page layout.
    static void preparePrinter(const ReportDocument& document, QPrinter& printer);
};

}  // namespace platform::report
