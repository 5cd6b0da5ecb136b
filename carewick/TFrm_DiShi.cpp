/*
 * Sets up the city list. RegionFieldViews builds the grid columns that city and county lists share
 * around a key column passed in. kDiShi describes the window: keys typed by the user, new rows
 * valid, no list kind, and the "确认" delete caption. The constructor sets its own select before
 * calling FormCreate, because prepareQuery does nothing without a kind.
 */
#include "TFrm_DiShi.h"

#include "Dataset.h"

namespace carewick {

QList<masterdata::FieldView> RegionFieldViews(const masterdata::FieldView& key)
{
    return {key,
            {QStringLiteral("OutID"), QStringLiteral("自定义号"), 10},
            {QStringLiteral("sName"), QStringLiteral("名称"), 16},
            {QStringLiteral("sShort"), QStringLiteral("拼音简码"), 8},
            {QStringLiteral("sComment"), QStringLiteral("备注信息"), 20},
            {QStringLiteral("sParent"), QStringLiteral("上级编号"), 6, false},
            {QStringLiteral("lEnable"), QStringLiteral("记录有效"), 6},
            // 20: 6 characters would cut the date of creation short.
            {QStringLiteral("dCreate"), QStringLiteral("记录创建日期"), 20},
            HiddenCounterView()};
}

namespace {

// focusAfterInsert is "edt_sID", so a new row puts the cursor in the key editor, since cities do
// not draw their keys.
const CaseListLayout kDiShi{
    "Frm_DiShi", "地市资料", "DiShi", nullptr, "Qry_Main", "Qry_R", "DBNav_Main", "grd_Main", false, true, "edt_sID",
    "确认", CaseKeyKind::City,
    {QStringLiteral("首"), QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("尾"), QStringLiteral("增加"),
     QStringLiteral("删除"), QStringLiteral("编辑"), QStringLiteral("提交"), QStringLiteral("取消"),
     QStringLiteral("重置")},
    {{"edt_sID", "编号:", "sID"},
     {"edt_OutID", "自定义号:", "OutID"},
     {"edt_sName", "名称:", "sName"},
     {"edt_sShort", "拼音简码:", "sShort"},
     {"edt_sComment", "备注:", "sComment"},
     {"chk_lEnable", "有效:", "lEnable", false, true}},
    RegionFieldViews({QStringLiteral("sID"), QStringLiteral("编号"), 16})};

}  // namespace

TFrm_DiShi::TFrm_DiShi(QWidget* parent) : TFrm_CaseList(kDiShi, parent)
{
    m_query->setSql(QStringLiteral("select * from diShi"));
    FormCreate();
}

}  // namespace carewick
