/*
 * Maps database names to the Chinese text the picker shows, using a case-insensitive linear scan
 * of two fixed name/caption tables. PickerColumnCaption falls back to the column's own name.
 * PickerTitle tries four sources in turn and stops at the first non-empty one: the request's
 * caption, the selection catalogue, the local table list, then the table name.
 */
#include "PickerCaptions.h"

#include "SelectCatalogue.h"

namespace ktcommdata {

namespace {

// One row of a lookup table: a Latin-1 database name and its UTF-8 caption. Each lookup decodes
// the caption with fromUtf8, so the returned QString holds its own copy of the text rather than
// pointing into this table.
struct Caption {
    const char* name;
    const char* caption;  // UTF-8
};

// Columns of the base tables, as the picker shows them.
const Caption kColumns[] = {
    {"sID", "编号"},        {"OutID", "自定义号"},   {"nID", "序号"},        {"sName", "名称"},
    {"sShort", "简码"},     {"sName2", "别名"},      {"sShort2", "别名简码"}, {"sUnit", "单位"},
    {"sStand", "标准"},     {"sModel", "规格"},      {"nPrice", "单价"},     {"sType", "类别"},
    {"sUseage", "用途"},    {"sSection", "科室"},    {"sMan", "负责人"},     {"sPhone", "电话"},
    {"sMobile", "手机"},    {"sEmail", "电子邮件"},  {"sPalace", "地址"},    {"sCert", "证件号"},
    {"lSex", "性别"},       {"lEnable", "有效"},     {"lLocked", "锁定"},    {"dBorn", "出生日期"},
    {"dWork", "工作日期"},  {"sPayType", "工资类别"}, {"sCompID", "公司"},   {"sComment", "备注"},
    {"sUserName", "用户名"}, {"dCreate", "创建日"},  {"nIndex", "排序"},    {"nBed", "床位数"},
};

// The suite's own tables that the selection catalogue does not list.
const Caption kTables[] = {
    {"ServItem", "诊断服务项目"},
    {"Patient", "病人资料"},
};

// Scans [begin, end) in order and returns the first match, so if a name appears twice the earlier
// row wins. An empty result means no row matched, and callers read that as "no caption".
QString lookUp(const QString& name, const Caption* begin, const Caption* end)
{
    for (const Caption* c = begin; c != end; ++c) {
        if (name.compare(QLatin1String(c->name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c->caption);
    }
    return QString();
}

}  // namespace

QString PickerColumnCaption(const QString& column)
{
    const QString caption = lookUp(column, std::begin(kColumns), std::end(kColumns));
    // Example: "SUNIT" matches "sUnit" and gives "单位"; "sFoo" matches nothing and comes back as
    // "sFoo".
    return caption.isEmpty() ? column : caption;
}

QString PickerTitle(const framework::_SelectBase& request)
{
    if (!request.sCaption.isEmpty())
        return request.sCaption;
    QString title = framework::CatalogueCaptionOf(request.sTable);
    if (title.isEmpty())
        title = lookUp(request.sTable, std::begin(kTables), std::end(kTables));
    return title.isEmpty() ? request.sTable : title;
}

}  // namespace ktcommdata
