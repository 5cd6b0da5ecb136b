/*
 * Maps a selection key onto a fixed table of base-data catalogue entries and fills a picker
 * request from the matching entry. MatchSelectKey compares by name or numeric code.
 * DefineSelectBase sets defaults, then applies the first matching entry's table, caption, prefix,
 * columns and SQL filter. CatalogueCaptionOf looks entries up by table instead. entryFilter builds
 * the SQL condition from the entry's filter kind, quoting the key through sqlText.
 */
#include "SelectCatalogue.h"

#include <iterator>

namespace framework {

namespace {

// How an entry narrows the rows of its table; each value other than None yields an SQL condition
// in entryFilter.
enum class EntryFilter {
    None,
    Useage,        // sUseage='<key>'
    SubjectSet,    // sSubjectID<>''
    EventUseage,   // sUseage='<key>' Or sUseage='<key as number>'
};

// One catalogue row. The fields after caption have defaults, so most rows give only four values.
struct CatalogueEntry {
    const char* name;
    int code;
    const char* table;     // UTF-8; "" for the entries without a table
    const char* caption;   // UTF-8
    const char* prefix = "";
    const char* nameColumn = nullptr;  // nullptr: the default "sName"
    bool numericKey = false;           // key column "nID", key type "N"
    EntryFilter filter = EntryFilter::None;
};

// In the order the entries are tested; the first match wins.
const CatalogueEntry kCatalogue[] = {
    {"sSelectStore", 1201002, "Storer", "仓库资料"},
    {"sSelectCompStore", 1201024, "CompStorer", "分支仓库资料"},
    {"sSelectFittings", 1201003, "Fittings", "商品/服务资料"},
    {"sSelectEmployee", 1201004, "Employee", "员工资料"},
    {"sSelectSection", 1201005, "Section", "部门资料", "BM"},
    {"sSelectCompany", 1201006, "Company", "选择厂商资料"},
    {"sSelectMCost", 1201007, "", ""},
    {"sSelectVipClients", 1201008, "Clients", "会员资料"},
    {"sSelectCostFit", 1201009, "", ""},
    {"sSelectColor", 1201010, "Colors", "颜色资料", "", nullptr, true},
    {"sSelectSize", 1201011, "Sizes", "尺码资料", "", nullptr, true},
    {"sSelectBrand", 1201012, "Brands", "品牌资料"},
    {"sSelectFitType", 1201013, "FitType", "商品类别", "", nullptr, false, EntryFilter::Useage},
    {"sSelectAsSetType", 1201039, "FitType", "资产类别", "", nullptr, false, EntryFilter::Useage},
    {"sSelectCashBank", 1201014, "CashBank", "银行/现金账号资料", "", nullptr, false, EntryFilter::SubjectSet},
    {"sSelectCounter", 1201045, "Counter", "收银台/柜组"},
    {"sSelectPos", 1201015, "PosInfo", "收款POS机资料"},
    {"sSelectSubject", 1201016, "Subject", "会计科目"},
    {"sSelectArea", 1201017, "Area", "所在地区资料"},
    {"sSelectEventType", 1201018, "BaseType", "事件类型科目资料", "", nullptr, false, EntryFilter::EventUseage},
    {"sSelectMachineID", 1201019, "Machines", "机器网点号资料"},
    {"sSelectAgioSect", 1201020, "AgioSect", "折扣率对应员工计提比例"},
    {"sSelectFiliale", 1201021, "Company", "分公司", "", nullptr, false, EntryFilter::Useage},
    {"sSelectCSCompany", 1201022, "Company", "VIP客户公司", "", nullptr, false, EntryFilter::Useage},
    {"sSelectCarType", 1201023, "BaseType", "车辆类型", "", nullptr, false, EntryFilter::Useage},
    {"sSelectCardStartType", 1201044, "BaseType", "入网卡开通类别", "", nullptr, false, EntryFilter::Useage},
    {"sSelectRepairItem", 1201025, "RpItem", "故障与维修项目"},
    {"sSelectIntegralType", 1201026, "IntegralType", "积分类别"},
    {"sSelectRepairType", 1201027, "RpType", "维修类型"},
    {"sSelectCardType", 1201028, "CardType", "会员卡类型"},
    {"sSelectMachines", 1201029, "Machines", "机构代码表"},
    {"sSelectCashItem", 1201030, "CashItem", "财务收支项目"},
    {"sSelectCashReport", 1201032, "Reports", "财务会计报表模板"},
    {"sSelectLogUsers", 1201033, "LogUsers", "登录用户", "", "sUserName", false, EntryFilter::Useage},
    {"sSelectLogUserGroup", 1201034, "LogUsers", "用户组〔角色〕", "", nullptr, false, EntryFilter::Useage},
    {"sSelectPopModule", 1201035, "PopModule", "权限模块"},
    {"sSelectPopUnit", 1201036, "PopUnit", "权限功能单元", "", "sUserName"},
    {"sSelectPopDefine", 1201037, "PopDefine", "权限预定义", "", "sUserName"},
    {"sSelectClientType", 1201038, "ClientType", "会员类型"},
};
// Adding or removing an entry fails the build until this count is updated.
static_assert(std::size(kCatalogue) == 39);

// A text value as an SQL string literal (inner quotes doubled).
QString sqlText(const QString& value)
{
    // Example: O'Neil becomes 'O''Neil', so a quote inside the value cannot end the literal.
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

QString entryFilter(EntryFilter filter, const QString& key, int keyValue)
{
    switch (filter) {
    case EntryFilter::None:
        return QString();
    case EntryFilter::Useage:
        // Compares against the key exactly as given. Key "1201013" gives sUseage='1201013', while
        // key "sSelectFitType" gives sUseage='sSelectFitType'.
        return QStringLiteral("sUseage=") + sqlText(key);
    case EntryFilter::SubjectSet:
        return QStringLiteral("sSubjectID<>''");
    case EntryFilter::EventUseage:
        // Tests both the quoted key and its integer reading. Key "sSelectEventType" has keyValue 0
        // and gives sUseage='sSelectEventType' Or sUseage='0'. Key "1201018" gives the same value
        // twice.
        return QStringLiteral("sUseage=%1 Or sUseage='%2'").arg(sqlText(key), QString::number(keyValue));
    }
    // Reached only for a value outside the enumerators; keeps every path returning a value.
    return QString();
}

int keyAsInteger(const QString& key)
{
    bool ok = false;
    const int value = key.toInt(&ok);
    // A key that is not an integer, such as a catalogue name, reads as 0.
    return ok ? value : 0;
}

}  // namespace

bool MatchSelectKey(const QString& catalogueName, int code, const QString& selectKey, int keyValue)
{
    if (selectKey.compare(catalogueName, Qt::CaseInsensitive) == 0)
        return true;
    // Requiring a non-zero value keeps a failed parse from matching a code; every code in the
    // table is non-zero.
    return keyValue != 0 && keyValue == code;
}

bool DefineSelectBase(const QString& selectKey, _SelectBase& request)
{
    const int keyValue = keyAsInteger(selectKey);
    // Set before the search, so even an unknown key leaves these four fields changed, while
    // sTable, sCaption, sIDPrefix and sFilter stay as they were.
    request.nKind = 2;
    request.sKeyField = QStringLiteral("sID");
    request.sNameField = QStringLiteral("sName");
    request.sKeyType = QStringLiteral("S");

    for (const CatalogueEntry& entry : kCatalogue) {
        // Entries that share a table, such as the three on Company, differ by name and code, so
        // the key picks exactly one of them.
        if (!MatchSelectKey(QString::fromLatin1(entry.name), entry.code, selectKey, keyValue))
            continue;
        // Entries with an empty table, such as sSelectMCost, still match and return true with
        // sTable and sCaption empty.
        request.sTable = QString::fromUtf8(entry.table);
        request.sCaption = QString::fromUtf8(entry.caption);
        request.sIDPrefix = QString::fromLatin1(entry.prefix);
        if (entry.nameColumn)
            request.sNameField = QString::fromLatin1(entry.nameColumn);
        // Only Colors and Sizes set numericKey; their pickers key on nID with type N.
        if (entry.numericKey) {
            request.sKeyField = QStringLiteral("nID");
            request.sKeyType = QStringLiteral("N");
        }
        const QString filter = entryFilter(entry.filter, selectKey, keyValue);
        if (!filter.isEmpty()) {
            // A caller's condition is kept. With sFilter "A=1" and key sSelectFitType the result
            // is "(A=1) And (sUseage='sSelectFitType')".
            request.sFilter = request.sFilter.isEmpty()
                ? filter
                : QStringLiteral("(%1) And (%2)").arg(request.sFilter, filter);
        }
        return true;
    }
    return false;
}

QString CatalogueCaptionOf(const QString& table)
{
    // An empty name returns at once rather than matching the entries that have no table.
    if (table.isEmpty())
        return QString();
    for (const CatalogueEntry& entry : kCatalogue) {
        // The first entry in catalogue order wins. Company gives 选择厂商资料 rather than 分公司 or
        // VIP客户公司, and BaseType gives 事件类型科目资料.
        if (table.compare(QString::fromUtf8(entry.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(entry.caption);
    }
    return QString();
}

}  // namespace framework
