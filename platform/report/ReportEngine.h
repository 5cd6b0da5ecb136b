#pragma once
// Lays a template out on pages. Page 1 starts with the title; every page
// starts with the page header, and while master data runs, the column
// header; the master-data band prints once per record of its dataset;
// column footer and summary follow the data; the page footer closes every
// page at its bottom margin. A band that does not fit breaks the page.
// Every object is worked out when its band is placed, so variables are
// asked in document order with the band's record current.
#include "ExpressionEvaluator.h"
#include "ReportDocument.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

namespace platform::report {

class ReportEngine {
public:
    /// Throws ReportError when the template names data it was not given or
    /// a band cannot fit on a page.
    static ReportDocument run(const ReportTemplate& tmpl, const ReportSources& sources);

private:
    ReportEngine(const ReportTemplate& tmpl, const ReportSources& sources);

    void layout();
    void startPage(bool first);
    void finishPage();
    void ensureSpace(const Band& band);
    void place(const Band& band, bool body);
    void placeObject(const Band& band, const ReportObject& object, double top);
    void fillPageCount();

    const ReportTemplate& m_tmpl;
    const ReportSources& m_sources;
    ExpressionEvaluator m_eval;
    ReportDocument m_doc;
    double m_y = 0;
    double m_bottom = 0;
    bool m_bodyPlaced = false;
    bool m_inData = false;
};

}  // namespace platform::report
