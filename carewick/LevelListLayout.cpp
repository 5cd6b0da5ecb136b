/*
 * Builds the CaseListLayout that the level-list windows pass to TFrm_CaseList. The fixed parts are
 * filled in here: the BaseInfo table, grid name, confirm button, Level key kind, navigator hints,
 * four editors and ten grid columns. The names, caption, usage kind, focus editor and key-column
 * label come from the caller.
 */
#include "LevelListLayout.h"

namespace carewick {

namespace {

// Navigator tooltips, in this order: first, prior, next, last, insert, delete, edit, post, cancel,
// refresh.
const QStringList kLevelHints = {QStringLiteral("第一条记录"), QStringLiteral("上一条"), QStringLiteral("下一条"),
                                 QStringLiteral("最后"),       QStringLiteral("插入"),   QStringLiteral("删除"),
                                 QStringLiteral("编辑"),       QStringLiteral("提交"),   QStringLiteral("取消"),
                                 QStringLiteral("更新")};

// The key column's caption is the caller's label read as UTF-8. Five columns carry a false fourth
// value, and sUseage has no caption. The hidden counter column comes last.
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
            HiddenCounterView()};
}

}  // namespace

CaseListLayout LevelListLayout(const char* objectName, const char* caption, const char* useage,
                               const char* queryName, const char* scratchName, const char* navigatorName,
                               const char* outIdEditor, const char* shortEditor, const char* focus,
                               const char* keyLabel)
{
    // Positional arguments follow CaseListLayout's field order. Only the key editor edt_sID
    // carries a fourth value of true, and only the OutID and short-code editor names vary between
    // windows.
    return CaseListLayout{objectName,   caption,     "BaseInfo", useage, queryName, scratchName, navigatorName,
                          "DBGrid1",    true,        false,      focus,  "Confirm", CaseKeyKind::Level,
                          kLevelHints,
                          {{"edt_sID", "系统编号", "sID", true},
                           {outIdEditor, "自定义号", "OutID"},
                           {"edt_sName", "名    称", "sName"},
                           {shortEditor, "查询简码", "sShort"}},
                          levelViews(keyLabel)};
}

}  // namespace carewick
