/*
 * Shows the discharge bill window on top of the shared bill base, supplying only what differs.
 * That is a five-row header of stay, amount and staff editors, the line grid's columns, and one
 * check item that chooses whether printing previews first. The base's other behaviour, including
 * whether the print dialog comes first, is left as it is.
 */
#include "TFrm_PayBill.h"

#include "BillFields.h"
#include "DbButtonEdit.h"
#include "DbDateEdit.h"
#include "GridColumn.h"

#include <QAction>
#include <QGridLayout>

namespace billwright {

TFrm_PayBill::TFrm_PayBill(QWidget* parent) : TFrm_Bill(BillKind::Discharge(), BillContext::FromProgram(), parent)
{
    // FormCreate runs once the base is built and the window's own setup is complete.
    FormCreate();
}

void TFrm_PayBill::BuildHeader(QGridLayout* layout)
{
    const QString employee = QStringLiteral("Employee");
    // The header is a five-row by three-column grid filled row by row. Rows 2 and 3 hold the stay
    // dates and the four money fields.
    PlaceEditor(layout, 0, 0, QStringLiteral("单据编号："), MakeLineEdit("txt_sID", fields::sID, true));
    PlaceEditor(layout, 0, 1, QStringLiteral("业务日期："), MakeDateEdit("dtp_dDate", fields::dDate, true));
    // The section picker lists rows of the bracketed [Section] table.
    PlaceEditor(layout, 0, 2, QStringLiteral("会诊科室："),
                MakePickEdit("txt_sSection1", QStringLiteral("sSection1"), QStringLiteral("[Section]")));
    PlaceEditor(layout, 1, 0, QStringLiteral("客户姓名："), MakeLineEdit("txt_sCustName", QStringLiteral("sCustName")));
    PlaceEditor(layout, 1, 1, QStringLiteral("住 院 号："), MakeLineEdit("txt_sCustID", QStringLiteral("sCustID")));
    PlaceEditor(layout, 1, 2, QStringLiteral("客户单位住址："), MakeLineEdit("txt_sAddress", QStringLiteral("sAddress")));
    PlaceEditor(layout, 2, 0, QStringLiteral("住院起始日："), MakeDateEdit("dtp_dBegin", QStringLiteral("dBegin"), false));
    PlaceEditor(layout, 2, 1, QStringLiteral("住院结束日："), MakeDateEdit("dtp_dEnd", QStringLiteral("dEnd"), false));
    PlaceEditor(layout, 2, 2, QStringLiteral("出院缴款："), MakeLineEdit("txt_nMoney", fields::nMoney));
    // The editor's name (txt_nMoney2) and its field (nPreMoney) differ, so anything looking it up
    // must use txt_nMoney2.
    PlaceEditor(layout, 3, 0, QStringLiteral("预收金额："), MakeLineEdit("txt_nMoney2", QStringLiteral("nPreMoney")));
    PlaceEditor(layout, 3, 1, QStringLiteral("出院退款："), MakeLineEdit("txt_nReMoney", QStringLiteral("nReMoney")));
    PlaceEditor(layout, 3, 2, QStringLiteral("出院欠款："), MakeLineEdit("txt_nLeftMoney", QStringLiteral("nLeftMoney")));
    PlaceEditor(layout, 4, 0, QStringLiteral("出院诊断："), MakeLineEdit("txt_sDiagnose", QStringLiteral("sDiagnose")));
    // Unlike the outpatient bill, picking a cashier here does not also fill the maker. The two
    // pickers are independent.
    PlaceEditor(layout, 4, 1, QStringLiteral("收 款 人："), MakePickEdit("txt_sCasher", fields::sCasher, employee));
    PlaceEditor(layout, 4, 2, QStringLiteral("制 单 人："), MakePickEdit("txt_sUser", fields::sUser, employee));
}

QList<platform::GridColumn> TFrm_PayBill::ListColumns() const
{
    const auto column = &TFrm_Bill::ListColumn;
    // The column named DBColumn1 shows sModel. The rate comes before the money here, the reverse
    // of the outpatient list, and there is no section column.
    return {column("sItemID", "sName"),  column("sUnit", "sUnit"),   column("sStand", "sStand"),
            column("DBColumn1", "sModel"), column("nPrice", "nPrice"), column("nCount", "nCount"),
            column("nRate", "nRate"),      column("nMoney", "nMoney"), column("sComment", "sComment")};
}

void TFrm_PayBill::AddMenuOptions(QMenu* menu)
{
    // Checked by default, so a discharge bill previews before printing until the user unticks it.
    Mnu_CBill_PreviewFirst = AddCheckItem(menu, "Mnu_CBill_PreviewFirst", QStringLiteral("打印先预览"), true);
}

bool TFrm_PayBill::PreviewFirst() const
{
    return Mnu_CBill_PreviewFirst->isChecked();
}

}  // namespace billwright
