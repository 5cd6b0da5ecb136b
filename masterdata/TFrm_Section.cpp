/*
 * Keeps the sections of the Section table on TFrm_BaseMaster, with five-digit key counters. The
 * table description comes from the catalogue through the inherited SetsUseage. An extra navigator
 * button, "清理分店", empties sCompID of the row being edited. The grid uses the standard section and
 * service-item columns.
 */
#include "TFrm_Section.h"

#include "EditorPanel.h"

#include "Dataset.h"
#include "Kt_DataFunction.h"

namespace masterdata {

// The custom button is placed before "打印" and runs DBNavigator_MButtonClick.
TFrm_Section::TFrm_Section(QWidget* parent)
    : TFrm_BaseMaster(QStringLiteral("Qry_Base"), 5, QStringLiteral("科室"), parent,
                      {{QStringLiteral("DBNavigator_MButton"), QStringLiteral("清理分店"),
                        QStringLiteral("清空《对应分公司》项"), [this] { DBNavigator_MButtonClick(); }}})
{
    setObjectName(QStringLiteral("Frm_Section"));
    setWindowTitle(QStringLiteral("部门科室资料"));
    Pnl_Edit->addLine(QStringLiteral("txt_sID"), QStringLiteral("编 　号："), QStringLiteral("sID"), true);
    Pnl_Edit->addLines({
        {"OutID", "自定义码："}, {"sName", "部门名称："}, {"sShort", "查询简称："},
        {"sMan", "负 责 人："},   {"sPhone", "联系电话："}, {"sEmail", "电子信箱"},
    });
    AddEnableAndComment();

    Qry_Base->setSql(QStringLiteral("Select * From [Section]"));
    SetsUseage(QStringLiteral("1201005"));
}

void TFrm_Section::InitData()
{
    TFrm_BaseMaster::InitData();
    // No list is passed, so only the base query is opened or requeried.
    OpenBaseData(StandardGridFields());
}

void TFrm_Section::SetNewRecordDefaults(const QString&)
{
    // A new section starts with an empty branch company.
    framework::SetFieldValue(Qry_Base, QStringLiteral("sCompID"), QString());
}

void TFrm_Section::DBNavigator_MButtonClick()
{
    // Only a row being edited takes the change; otherwise nothing happens.
    if (!Qry_Base->isOpen() || Qry_Base->isEmpty() || !Qry_Base->isEditing())
        return;
    try {
        // Only sets the field; the row is stored when it is posted, or the change is lost on
        // cancel.
        Qry_Base->setValue(QStringLiteral("sCompID"), QString());
    } catch (const std::exception&) {
        // Nothing to report: the row simply keeps its company.
    }
}

}  // namespace masterdata
