#pragma once
// What sets the two bill windows apart where they share their behaviour:
// the kind of bill they keep, how its number begins, their captions and
// templates, and the small differences in picking lines. The outpatient
// receipt and the discharge bill are two values of this one description.
#include <QString>
#include <QStringList>

namespace billwright {

struct BillKind {
    QString objectName;        ///< the window's name ("Frm_CBill", "Frm_PayBill")
    QString caption;           ///< window caption
    QString menuCaption;       ///< caption of the window's menu Mnu_CBill
    QString sUseage;           ///< CBill.sUseage of this kind
    QString numberLetters;     ///< start of the number, before the machine id ("XS_", "JS_")
    QStringList hintLines;     ///< the window's tooltip, one line each
    QString mergedTemplate;    ///< template of the merged print
    QString detailTemplate;    ///< template of the detail print
    QString summaryView;       ///< view RDD_ListSum is read from, filtered by bill number
    QString pickFocusField;    ///< column that takes the focus after a line was picked
    bool pickKeepsSection = false;   ///< a picked line takes the section of the focused line
    QString headerPickErrorText;     ///< first line of a header picker's error message
    QString totalCaption;            ///< caption of the bill total (nMoney) in the header
    bool recordsStay = false;        ///< the header shows the hospital stay (dBegin … dEnd)

    /// The outpatient receipt ("门诊票据", usage 1102001, numbers "XS_…").
    static BillKind Outpatient();
    /// The discharge bill ("住院收费", usage 1105003, numbers "JS_…").
    static BillKind Discharge();
};

}  // namespace billwright
