/*
 * Builds the two bill kinds as plain values, each factory starting from a default BillKind and
 * filling its fields. The outpatient receipt lists more hint lines and keeps the focused line's
 * section when a line is picked. The discharge bill moves focus to the price after a pick and
 * shows the stay.
 */
#include "BillKind.h"

#include "BillCodes.h"

namespace billwright {

namespace {

// A line of 30 hyphens that splits the hint lines into groups in both kinds' tooltips.
const QString kRule = QString(30, u'-');

}  // namespace

BillKind BillKind::Outpatient()
{
    BillKind kind;
    kind.objectName = QStringLiteral("Frm_CBill");
    kind.caption = QStringLiteral("门诊票据");
    kind.menuCaption = QStringLiteral("门诊票据");
    kind.sUseage = kOutpatientBill;
    kind.numberLetters = QStringLiteral("XS_");
    kind.hintLines = {QStringLiteral("保护环境，利国利民"), kRule, QStringLiteral("F2：保存单据。"),
                      QStringLiteral("CTRL+INS：添加药品项目。"), QStringLiteral("SHIFT+INS：添加诊疗项目。"), kRule,
                      QStringLiteral("金额将在保存时重新计算一次。")};
    kind.mergedTemplate = QStringLiteral("门诊票据单合并打印.rmf");
    kind.detailTemplate = QStringLiteral("门诊票据单清单打印.rmf");
    kind.summaryView = QStringLiteral("vListMedicalTypeFullCheck");
    kind.pickFocusField = QStringLiteral("nCount");
    // A picked line takes the focused line's section, and the focus goes to its count.
    kind.pickKeepsSection = true;
    kind.headerPickErrorText = QStringLiteral("[SelectClick]选择资料出错！\r");
    kind.totalCaption = QStringLiteral("总计金额");
    return kind;
}

BillKind BillKind::Discharge()
{
    BillKind kind;
    kind.objectName = QStringLiteral("Frm_PayBill");
    kind.caption = QStringLiteral("住院收费");
    kind.menuCaption = QStringLiteral("出院收款");
    kind.sUseage = kDischargeBill;
    kind.numberLetters = QStringLiteral("JS_");
    kind.hintLines = {QStringLiteral("保护环境，利国利民"), kRule, QStringLiteral("F2：保存单据。"),
                      QStringLiteral("CTRL+INS：添加药品项目。")};
    kind.mergedTemplate = QStringLiteral("住院收费单合并打印.rmf");
    kind.detailTemplate = QStringLiteral("住院收费单明细打印.rmf");
    kind.summaryView = QStringLiteral("vListTypeSum");
    kind.pickFocusField = QStringLiteral("nPrice");
    kind.pickKeepsSection = false;
    kind.headerPickErrorText = QStringLiteral("选择资料出错！\r");
    kind.totalCaption = QStringLiteral("出院缴款");
    // Only the discharge bill sets this; the outpatient receipt keeps the default false.
    kind.recordsStay = true;
    return kind;
}

}  // namespace billwright
