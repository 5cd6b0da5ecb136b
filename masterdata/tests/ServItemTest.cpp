// The service-item window: "FW" keys of its own, the defaults a bill line
// picks up, its grid and category list.
#include "MasterDataFixture.h"

#include "TFrm_ServItem.h"

#include "Dataset.h"
#include "DbLookupComboBox.h"

namespace masterdata::test {
namespace {

using ServItemTest = MasterDataTest;

// The Fittings key YP0000000005 and the key A1 are not counted. Only FW keys are, so FW0000000002
// leads to FW0000000003.
TEST_F(ServItemTest, NewItemGetsTheNextFwKeyAndThePriceZero)
{
    exec(QStringLiteral("Insert Into Fittings (sID) Values ('YP0000000005')"));
    exec(QStringLiteral("Insert Into FitType (sID, sName, sUseage) Values ('00001', '检查', '1201013'), "
                        "('00002', '房屋', '1201039')"));
    auto* window = open<TFrm_ServItem>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("诊断服务项目资料"));
    // The category list shows both FitType rows.
    EXPECT_EQ(part<platform::DbLookupComboBox>(window, "cbx_sType")->count(), 2);
    fillKeys(QStringLiteral("ServItem"), {QStringLiteral("A1"), QStringLiteral("FW0000000002")});
    EXPECT_EQ(newKey(window, "nbInsert"), QStringLiteral("FW0000000003"));

    // With the table emptied, the posted defaults are the first key, caption plus key as the name,
    // the category 00001, sUseage 1201003, price 0 and enabled.
    exec(QStringLiteral("Delete From ServItem"));
    press(window, "nbInsert");
    press(window, "nbPost");
    // Joining the fields with '|' lets one string comparison check every default at once.
    EXPECT_EQ(scalar(QStringLiteral("Select sID || '|' || OutID || '|' || sName || '|' || sType || '|' || sUseage "
                                    "|| '|' || nPrice || '|' || lEnable From ServItem"))
                  .toString(),
              QStringLiteral("FW0000000001|FW0000000001|诊断服务项目FW0000000001|00001|1201003|0|1"));
}

TEST_F(ServItemTest, GridShowsItsSixColumnsInKeyOrder)
{
    // The keys are seeded in reverse order, and the dataset opens at FW0000000001, so rows are
    // ordered by key.
    fillKeys(QStringLiteral("ServItem"), {QStringLiteral("FW0000000002"), QStringLiteral("FW0000000001")});
    auto* window = open<TFrm_ServItem>();
    auto* ds = part<platform::Dataset>(window, "Qry_Base");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("FW0000000001"));
    EXPECT_EQ(visibleColumns(part<QWidget>(window, "DGrid_M")),
              (QStringList{QStringLiteral("编号"), QStringLiteral("自定义号"), QStringLiteral("名称"),
                           QStringLiteral("简码"), QStringLiteral("有效否"), QStringLiteral("备注")}));
}

}  // namespace
}  // namespace masterdata::test
