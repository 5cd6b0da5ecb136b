/*
 * Checks DefineSelectBase and MatchSelectKey. DefineSelectBase fills a _SelectBase request from a
 * catalogue key, which may be an entry's name or its numeric code, and MatchSelectKey compares a
 * key against one entry. kEntries lists each expected entry. The first test looks up every entry
 * both ways and compares all descriptive fields. Later tests pin down case-insensitive names, how
 * an entry's filter is built from the key text and joined to a filter the request already has, and
 * which defaults an unknown key still writes.
 */
#include "QStringPrinter.h"
#include "SelectCatalogue.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

// One expected catalogue entry; an empty string means the field must come back empty.
struct Entry {
    const char* name;
    int code;
    const char* table;
    const char* caption;
    const char* prefix;
    const char* keyField;
    const char* keyType;
    const char* nameField;
    const char* codeFilter;  // the filter defined with the code as key
};

// Every entry DefineSelectBase is expected to know. The filter column holds only for lookups by
// code, because a filter is built from the key text that was passed.
const Entry kEntries[] = {
    {"sSelectStore", 1201002, "Storer", "仓库资料", "", "sID", "S", "sName", ""},
    {"sSelectCompStore", 1201024, "CompStorer", "分支仓库资料", "", "sID", "S", "sName", ""},
    {"sSelectFittings", 1201003, "Fittings", "商品/服务资料", "", "sID", "S", "sName", ""},
    {"sSelectEmployee", 1201004, "Employee", "员工资料", "", "sID", "S", "sName", ""},
    {"sSelectSection", 1201005, "Section", "部门资料", "BM", "sID", "S", "sName", ""},
    {"sSelectCompany", 1201006, "Company", "选择厂商资料", "", "sID", "S", "sName", ""},
    {"sSelectMCost", 1201007, "", "", "", "sID", "S", "sName", ""},
    {"sSelectVipClients", 1201008, "Clients", "会员资料", "", "sID", "S", "sName", ""},
    {"sSelectCostFit", 1201009, "", "", "", "sID", "S", "sName", ""},
    {"sSelectColor", 1201010, "Colors", "颜色资料", "", "nID", "N", "sName", ""},
    {"sSelectSize", 1201011, "Sizes", "尺码资料", "", "nID", "N", "sName", ""},
    {"sSelectBrand", 1201012, "Brands", "品牌资料", "", "sID", "S", "sName", ""},
    {"sSelectFitType", 1201013, "FitType", "商品类别", "", "sID", "S", "sName", "sUseage='1201013'"},
    {"sSelectAsSetType", 1201039, "FitType", "资产类别", "", "sID", "S", "sName", "sUseage='1201039'"},
    {"sSelectCashBank", 1201014, "CashBank", "银行/现金账号资料", "", "sID", "S", "sName", "sSubjectID<>''"},
    {"sSelectCounter", 1201045, "Counter", "收银台/柜组", "", "sID", "S", "sName", ""},
    {"sSelectPos", 1201015, "PosInfo", "收款POS机资料", "", "sID", "S", "sName", ""},
    {"sSelectSubject", 1201016, "Subject", "会计科目", "", "sID", "S", "sName", ""},
    {"sSelectArea", 1201017, "Area", "所在地区资料", "", "sID", "S", "sName", ""},
    {"sSelectEventType", 1201018, "BaseType", "事件类型科目资料", "", "sID", "S", "sName",
     "sUseage='1201018' Or sUseage='1201018'"},
    {"sSelectMachineID", 1201019, "Machines", "机器网点号资料", "", "sID", "S", "sName", ""},
    {"sSelectAgioSect", 1201020, "AgioSect", "折扣率对应员工计提比例", "", "sID", "S", "sName", ""},
    {"sSelectFiliale", 1201021, "Company", "分公司", "", "sID", "S", "sName", "sUseage='1201021'"},
    {"sSelectCSCompany", 1201022, "Company", "VIP客户公司", "", "sID", "S", "sName", "sUseage='1201022'"},
    {"sSelectCarType", 1201023, "BaseType", "车辆类型", "", "sID", "S", "sName", "sUseage='1201023'"},
    {"sSelectCardStartType", 1201044, "BaseType", "入网卡开通类别", "", "sID", "S", "sName", "sUseage='1201044'"},
    {"sSelectRepairItem", 1201025, "RpItem", "故障与维修项目", "", "sID", "S", "sName", ""},
    {"sSelectIntegralType", 1201026, "IntegralType", "积分类别", "", "sID", "S", "sName", ""},
    {"sSelectRepairType", 1201027, "RpType", "维修类型", "", "sID", "S", "sName", ""},
    {"sSelectCardType", 1201028, "CardType", "会员卡类型", "", "sID", "S", "sName", ""},
    {"sSelectMachines", 1201029, "Machines", "机构代码表", "", "sID", "S", "sName", ""},
    {"sSelectCashItem", 1201030, "CashItem", "财务收支项目", "", "sID", "S", "sName", ""},
    {"sSelectCashReport", 1201032, "Reports", "财务会计报表模板", "", "sID", "S", "sName", ""},
    {"sSelectLogUsers", 1201033, "LogUsers", "登录用户", "", "sID", "S", "sUserName", "sUseage='1201033'"},
    {"sSelectLogUserGroup", 1201034, "LogUsers", "用户组〔角色〕", "", "sID", "S", "sName", "sUseage='1201034'"},
    {"sSelectPopModule", 1201035, "PopModule", "权限模块", "", "sID", "S", "sName", ""},
    {"sSelectPopUnit", 1201036, "PopUnit", "权限功能单元", "", "sID", "S", "sUserName", ""},
    {"sSelectPopDefine", 1201037, "PopDefine", "权限预定义", "", "sID", "S", "sUserName", ""},
    {"sSelectClientType", 1201038, "ClientType", "会员类型", "", "sID", "S", "sName", ""},
};

// Looks up key in a fresh request and records a failure, tagged with the key, when the found
// result differs from expectFound. The request is returned either way so the caller can still
// check its fields.
_SelectBase defined(const QString& key, bool expectFound = true)
{
    _SelectBase request;
    EXPECT_EQ(DefineSelectBase(key, request), expectFound) << key.toStdString();
    return request;
}

}  // namespace

// Every entry must come back with nKind 2, whether it is found by name or by code.
TEST(SelectCatalogue, EveryEntryByNameAndByCode)
{
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.name);
        // Name and code must yield the same fields; sFilter is left out here because it differs
        // between the two keys.
        for (const QString& key : {QString::fromLatin1(e.name), QString::number(e.code)}) {
            const _SelectBase r = defined(key);
            EXPECT_EQ(r.nKind, 2);
            EXPECT_EQ(r.sTable, QString::fromUtf8(e.table));
            EXPECT_EQ(r.sCaption, QString::fromUtf8(e.caption));
            EXPECT_EQ(r.sIDPrefix, QString::fromLatin1(e.prefix));
            EXPECT_EQ(r.sKeyField, QString::fromLatin1(e.keyField));
            EXPECT_EQ(r.sKeyType, QString::fromLatin1(e.keyType));
            EXPECT_EQ(r.sNameField, QString::fromLatin1(e.nameField));
        }
        // Only the numeric lookup has a fixed filter, e.g. 1201013 gives sUseage='1201013'.
        EXPECT_EQ(defined(QString::number(e.code)).sFilter, QString::fromUtf8(e.codeFilter));
    }
}

TEST(SelectCatalogue, NameMatchesIgnoringCaseAndFiltersQuoteTheKeyAsPassed)
{
    // An upper-case spelling still finds sSelectSection, including its BM prefix, the only
    // non-empty prefix in kEntries.
    const _SelectBase section = defined(QStringLiteral("SSELECTSECTION"));
    EXPECT_EQ(section.sTable, QStringLiteral("Section"));
    EXPECT_EQ(section.sIDPrefix, QStringLiteral("BM"));

    // The filter embeds the key as passed, so a lookup by name quotes the name rather than the
    // code.
    EXPECT_EQ(defined(QStringLiteral("sSelectFitType")).sFilter, QStringLiteral("sUseage='sSelectFitType'"));
    // The second condition takes the key's integer value: 0 for a name.
    EXPECT_EQ(defined(QStringLiteral("sSelectEventType")).sFilter,
              QStringLiteral("sUseage='sSelectEventType' Or sUseage='0'"));
}

TEST(SelectCatalogue, EntryFilterIsAddedToTheRequestsOwn)
{
    // The request already has a filter, so the entry's filter is appended: each side is put in
    // parentheses and the two are joined with And.
    _SelectBase withFilter;
    withFilter.sFilter = QStringLiteral("lEnable=1");
    ASSERT_TRUE(DefineSelectBase(QStringLiteral("1201013"), withFilter));
    EXPECT_EQ(withFilter.sFilter, QStringLiteral("(lEnable=1) And (sUseage='1201013')"));

    // An entry without a filter keeps the request's.
    _SelectBase keep;
    keep.sFilter = QStringLiteral("lEnable=1");
    // 1201003 has no filter of its own, so the request's filter comes back untouched.
    ASSERT_TRUE(DefineSelectBase(QStringLiteral("1201003"), keep));
    EXPECT_EQ(keep.sFilter, QStringLiteral("lEnable=1"));
}

TEST(SelectCatalogue, UnknownKeysSetOnlyTheDefaults)
{
    // These keys fail to match: zero, an empty key, an unknown name, codes in the numbering range
    // that kEntries leaves out, and a code with a leading letter.
    for (const char* key : {"0", "", "sSelectNothing", "1201001", "1201031", "1201040", "1201043", "x1201005"}) {
        SCOPED_TRACE(key);
        // The request is seeded with non-default values, so the test can tell the fields that a
        // failed lookup still overwrites (kind, key field, name field, key type) from those it
        // leaves alone (table, filter). The caption comes back empty.
        _SelectBase r;
        r.sTable = QStringLiteral("Keep");
        r.sFilter = QStringLiteral("lEnable=1");
        r.sKeyField = QStringLiteral("nID");
        r.sNameField = QStringLiteral("sUserName");
        EXPECT_FALSE(DefineSelectBase(QString::fromLatin1(key), r));
        EXPECT_EQ(r.nKind, 2);
        EXPECT_EQ(r.sKeyField, QStringLiteral("sID"));
        EXPECT_EQ(r.sNameField, QStringLiteral("sName"));
        EXPECT_EQ(r.sKeyType, QStringLiteral("S"));
        EXPECT_EQ(r.sTable, QStringLiteral("Keep"));
        EXPECT_EQ(r.sFilter, QStringLiteral("lEnable=1"));
        EXPECT_TRUE(r.sCaption.isEmpty());
    }
}

TEST(SelectCatalogue, MatchSelectKey)
{
    // The arguments are the entry's name and code, then the key as text and as a number. Names
    // compare without regard to case, so sselectsize matches even with number 0.
    EXPECT_TRUE(MatchSelectKey(QStringLiteral("sSelectSize"), 1201011, QStringLiteral("sselectsize"), 0));
    // A lookup by code matches when the number equals the entry's code.
    EXPECT_TRUE(MatchSelectKey(QStringLiteral("sSelectSize"), 1201011, QStringLiteral("1201011"), 1201011));
    // A different code does not match.
    EXPECT_FALSE(MatchSelectKey(QStringLiteral("sSelectSize"), 1201011, QStringLiteral("1201012"), 1201012));
    // A code of 0 never matches by number.
    EXPECT_FALSE(MatchSelectKey(QStringLiteral("sSelectSize"), 0, QStringLiteral("0"), 0));
}
