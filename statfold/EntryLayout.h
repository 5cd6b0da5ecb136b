#pragma once
// What tells the two monthly entry windows apart: the report type and
// department, the grid's shape and captions, which figures are worked out,
// and a few texts. The ward window (TFrm_InOne) and the outpatient window
// (TFrm_TechnicOne) are one entry window (TFrm_MonthEntry) with one of the
// two layouts below.
#include <QString>
#include <QStringList>

#include <span>

namespace statfold {

struct EntryLayout {
    const char* objectName;       ///< "Frm_InOne"
    const char* caption;          ///< "病房工作数据录入"
    const char* reportType;       ///< Querys.sID of its reports: "00001"
    const char* deptID;           ///< department whose sections fill a new report
    const char* titleSuffix;      ///< after the unit name in a new report's title
    const char* sectionFailure;   ///< message when the department's sections cannot be read
    int columns;                  ///< grid columns, section key and name included
    int firstDataRow;             ///< 2 below a caption row and a column-number row; else 1
    bool hasDayCount;             ///< the ward's "当月天数" and its check
    bool fillsBeds;               ///< columns 2 and 3 take the section's bed count
    bool accelerators;            ///< "&N新建" rather than "新建"
    std::span<const char* const> captions;  ///< row 0, from column 1
    std::span<const int> widths;            ///< pixels, from column 0
    const char* fixedColumnColour;          ///< background of column 0
    bool centreAll;                         ///< every cell centred; else by column
};

/// The ward report ("00001", department "00001", 51 columns).
const EntryLayout& WardLayout();
/// The outpatient report ("00002", department "00002", 22 columns).
const EntryLayout& OutpatientLayout();

}  // namespace statfold
