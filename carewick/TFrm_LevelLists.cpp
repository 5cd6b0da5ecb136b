/*
 * Builds the three coded-list windows kept in the BaseInfo table, all derived from TFrm_CaseList,
 * from one shared recipe. levelLayout fills a CaseListLayout in which the table, the grid name,
 * the confirm name, the key kind, the hint texts and the grid columns are the same for all three.
 * Each constructor passes only the names that differ: object name, caption, useage kind, the two
 * queries, the navigator, two editor names, the focused editor and the caption of the key column.
 * Each then calls FormCreate.
 */
#include "TFrm_LevelLists.h"

#include "DataGrid.h"

namespace carewick {

namespace {

// Ten hint texts shared by all three lists. They are handed unchanged into every layout, so all
// three windows show the same hints.
const QStringList kLevelHints = {QStringLiteral("第一条记录"), QStringLiteral("上一条"), QStringLiteral("下一条"),
                                 QStringLiteral("最后"),       QStringLiteral("插入"),   QStringLiteral("删除"),
                                 QStringLiteral("编辑"),       QStringLiteral("提交"),   QStringLiteral("取消"),
                                 QStringLiteral("更新")};

// Grid columns as field name, caption and width. Only the caption of the sID column varies; it is
// "编号" for illness types and "系统编号" for the other two. The fourth value is false for five of the
// ten columns.
QList<masterdata::FieldView> levelViews(const char* keyLabel)
{
    return {{QStringLiteral("sID"), QString::fromUtf8(keyLabel), 16},
            {QStringLiteral("OutID"), QStringLiteral("自定义号"), 10},
            {QStringLiteral("sName"), QStringLiteral("名称"), 16},
            {QStringLiteral("sShort"), QStringLiteral("查询简码"), 8},
            {QStringLiteral("sComment"), QStringLiteral("备注信息"), 20, false},
            {QStringLiteral("lEnable"), QStringLiteral("记录有效"), 6, false},
            {QStringLiteral("lSysFlag"), QStringLiteral("系统标志"), 6, false},
            {QStringLiteral("sUseage"), QString(), 10, false},
            {QStringLiteral("dCreate"), QStringLiteral("记录创建日期"), 20},
            {QStringLiteral("nID"), QString(), 10, false}};  // the database's counter, nothing to read
}

// The fixed parts are the BaseInfo table, grid DBGrid1, Confirm and CaseKeyKind::Level. The first
// editor is always edt_sID bound to sID. The editors for OutID and sShort take the names the
// caller gives.
CaseListLayout levelLayout(const char* objectName, const char* caption, const char* useage, const char* queryName,
                       const char* scratchName, const char* navigatorName, const char* outIdEditor,
                       const char* shortEditor, const char* focus, const char* keyLabel)
{
    return CaseListLayout{objectName,   caption,     "BaseInfo", useage, queryName, scratchName, navigatorName,
                        "DBGrid1",    true,        false,      focus,  "Confirm", CaseKeyKind::Level,
                        kLevelHints,
                        {{"edt_sID", "系统编号", "sID", true},
                         {outIdEditor, "自定义号", "OutID"},
                         {"edt_sName", "名    称", "sName"},
                         {shortEditor, "查询简码", "sShort"}},
                        levelViews(keyLabel)};
}

}  // namespace

TFrm_BaseInfo::TFrm_BaseInfo(QWidget* parent)
    : TFrm_CaseList(levelLayout("Frm_BaseInfo", "病症类型", "ILL", "Qry_main", "Qry_R", "nav_Main", "edt_IOutD",
                              "edt_sShort", "edt_sID", "编号"),
                    parent)
{
    FormCreate();
}

TFrm_CheckLevel::TFrm_CheckLevel(QWidget* parent)
    : TFrm_CaseList(levelLayout("Frm_CheckLevel", "鉴定级别", "Check", "Qry_main", "Qry_r", "DBNavigator1",
                              "edt_OutID", "edt_sShort", "edt_sName", "系统编号"),
                    parent)
{
    FormCreate();
    // Of the three lists, only the appraisal levels have a read-only grid. It is set after
    // FormCreate, on the grid the form then has.
    grid()->setReadOnly(true);
}

TFrm_StateLevel::TFrm_StateLevel(QWidget* parent)
    : TFrm_CaseList(levelLayout("Frm_StateLevel", "病情表现", "State", "qry_main", "qry_r", "DBNavigator1",
                              "edt_OutID", "est_sShort", "edt_sID", "系统编号"),
                    parent)
{
    FormCreate();
}

}  // namespace carewick
