/*
 * Links a Report to the template designer. DesignTemplate fills a DesignerData with the window's
 * variable names (asked for at that moment), the report's dataset fields and the report itself,
 * then runs the modal designer. OfferDesign stores a handler in the report that does the same for
 * whatever file the report holds when the button is pressed.
 */
#include "DesignOffer.h"

#include "DesignerData.h"
#include "Report.h"
#include "ReportDesigner.h"

#include "DialogService.h"

#include <utility>

namespace platform::report {

bool DesignTemplate(Report& report, const VariableNames& variables, const QString& path, QWidget* parent)
{
    DesignerData data;
    if (variables)
        data.variables = variables();
    data.datasets = report.dataFields();
    data.report = &report;
    return ReportDesigner::design(path, data, parent);
}

void OfferDesign(Report& report, VariableNames variables)
{
    report.setDesignHandler([&report, variables = std::move(variables)](QWidget* parent) {
        if (report.fileName().isEmpty()) {
            // A report made in code (a grid print) has no template file to change.
            platform::dialogs().information(QStringLiteral("这个报表不是由模板文件生成的，不能设计。"),
                                            QStringLiteral("报表设计"));
            return false;
        }
        return DesignTemplate(report, variables, report.fileName(), parent);
    });
}

}  // namespace platform::report
