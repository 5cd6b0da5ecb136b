#pragma once
// How a window offers the report designer for its report: the preview's
// 设计 button, and a window's own design command, open the designer on a
// template file with what that report answers in the field list - the
// window's variables and the datasets bound to the report - and preview
// with the report itself. A template saved there (its old file kept as
// "<name>.bak") is what the report prints from then on.
//
//   OfferDesign(*Rpt_Main, [] { return QStringList{"nday"}; });       // the preview's 设计
//   DesignTemplate(*Rpt_Main, variables, printFile("门诊票据.rmf"), this);  // a menu's 报表设计
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform::report {

class Report;

/// The names of the variables the window's report answers; asked each time
/// the designer opens, so a window may answer more once its data is read.
using VariableNames = std::function<QStringList()>;

/// Designs the template at `path` for `report` (modal, through the dialog
/// service); true when it was saved. A file it cannot read gets the
/// reader's message; one that does not exist yet starts a new template.
bool DesignTemplate(Report& report, const VariableNames& variables, const QString& path, QWidget* parent);

/// Gives the report's preview its 设计 button: the designer on the file the
/// report has loaded at that moment. The handler lives in the report.
void OfferDesign(Report& report, VariableNames variables);

}  // namespace platform::report
