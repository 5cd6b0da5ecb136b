/*
 * Shows the item categories on TFrm_BaseMaster, using a query limited by a usage code. SetsUseage
 * takes the table and caption from the catalogue entry, rebuilds the SQL with the usage as a
 * parameter and opens it. Each time the query opens, Ado_BaseAfterOpen sets the column views and
 * redraws the grid. New rows get keys counted over the whole table (empty KeyCondition) and the
 * window's usage code.
 */
#include "TFrm_FitType.h"

#include "EditorPanel.h"
#include "FieldViews.h"
#include "MainQuery.h"
#include "MasterMessages.h"

#include "Dataset.h"
#include "Kt_DataFunction.h"
#include "SqlParams.h"

namespace masterdata {

// Base query named "Ado_Base", five-digit key counters, rows called "类别" in messages.
TFrm_FitType::TFrm_FitType(QWidget* parent) : TFrm_BaseMaster(QStringLiteral("Ado_Base"), 5, QStringLiteral("类别"), parent)
{
    setObjectName(QStringLiteral("Frm_FitType"));
    setWindowTitle(QStringLiteral("商品类别"));
    Pnl_Edit->addLine(QStringLiteral("txt_sID"), QStringLiteral("编 　号："), QStringLiteral("sid"), true);
    Pnl_Edit->addLine(QStringLiteral("txt_OutID"), QStringLiteral("自定义码："), QStringLiteral("OutID"));
    Pnl_Edit->addLine(QStringLiteral("txt_sName"), QStringLiteral("名   称："), QStringLiteral("sname"));
    Pnl_Edit->addLine(QStringLiteral("txt_sShort"), QStringLiteral("查询简称："), QStringLiteral("sshort"));
    Pnl_Edit->addLine(QStringLiteral("txt_sComment"), QStringLiteral("备注信息："), QStringLiteral("scomment"));

    // The fallback SQL, which SetsUseage replaces when the catalogue knows the code.
    Qry_Base->setSql(QStringLiteral("Select * from FitType where sUseage=:sUseage"));
    Qry_Base->events().afterOpen = [this](platform::Dataset& ds) { Ado_BaseAfterOpen(ds); };
    // Called from this constructor, so the override of this class runs.
    SetsUseage(QStringLiteral("1201013"));
}

void TFrm_FitType::SetsUseage(const QString& Value)
{
    // An unknown code leaves the caption, the SQL and the open state unchanged.
    if (!DefineFromCatalogue(Value))
        return;
    setWindowTitle(BaseDefine.sCaption);
    // The table comes from the catalogue, never from input; still only a
    // plain name is spliced.
    if (!platform::isSafeIdentifier(BaseDefine.sTable))
        return;
    // For table FitType this gives "Select * From FitType Where sUseage=:sUseage", with the code
    // bound as a parameter rather than spliced.
    Qry_Base->setSql(QStringLiteral("Select * From ") + BaseDefine.sTable + QStringLiteral(" Where sUseage=:sUseage"));
    Qry_Base->setParam(QStringLiteral("sUseage"), Value);
    try {
        Qry_Base->open();
    } catch (const std::exception&) {
        // The first activation opens the data again and reports the failure.
    }
}

void TFrm_FitType::InitData()
{
    TFrm_BaseMaster::InitData();
    try {
        // Requeries an open query, which fires the after-open handler again; a closed query is
        // opened.
        OpenOrRequery(Qry_Base);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("打开数据库出错了！\r"), e);
    }
}

void TFrm_FitType::Ado_BaseAfterOpen(platform::Dataset& DataSet)
{
    try {
        // Each entry gives a field, its caption, its width and a flag.
        SetFieldViews(&DataSet, {
                                    {QStringLiteral("sID"), QStringLiteral("编号"), 10, false},
                                    {QStringLiteral("OutID"), QStringLiteral("自定义号"), 10, true},
                                    {QStringLiteral("sName"), QStringLiteral("名称"), 15, true},
                                    {QStringLiteral("sShort"), QStringLiteral("简称"), 10, true},
                                    {QStringLiteral("sComment"), QStringLiteral("备注"), 30, true},
                                    {QStringLiteral("lEnable"), QStringLiteral("启用否"), 6, true},
                                    {QStringLiteral("sUseage"), QStringLiteral("用途代码"), 10, false},
                                });
        // Drawn after the views are set, because the columns follow the fields as they are now.
        DrawBaseGrid();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("设置外观错误！\r"), e);
    }
}

QString TFrm_FitType::KeyCondition() const
{
    // An empty condition counts keys over every row, whatever their usage.
    return QString();
}

void TFrm_FitType::SetNewRecordDefaults(const QString&)
{
    // Ties the new category to the usage the window shows, so it stays in the filtered rows.
    framework::SetFieldValue(Qry_Base, QStringLiteral("sUseage"), sUseage());
}

}  // namespace masterdata
