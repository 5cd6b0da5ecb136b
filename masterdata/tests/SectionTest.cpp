// The billing programs' section window: "BM" keys, its grid and "清理分店".
#include "MasterDataFixture.h"

#include "TFrm_Section.h"

#include "Dataset.h"

namespace masterdata::test {
namespace {

using SectionTest = MasterDataTest;

TEST_F(SectionTest, NewSectionKeysCountOnlyBmKeys)
{
    auto* window = open<TFrm_Section>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("部门科室资料"));
    fillKeys(QStringLiteral("Section"), {QStringLiteral("00001"), QStringLiteral("BM00002")});
    EXPECT_EQ(newKey(window, "nbInsert"), QStringLiteral("BM00003"));
    EXPECT_EQ(visibleColumns(part<QWidget>(window, "DGrid_M")),
              (QStringList{QStringLiteral("编号"), QStringLiteral("自定义号"), QStringLiteral("名称"),
                           QStringLiteral("简码"), QStringLiteral("有效否"), QStringLiteral("备注")}));
}

TEST_F(SectionTest, ClearingTheBranchWorksOnlyOnARowBeingEditedAndIsStoredOnPost)
{
    exec(QStringLiteral("Insert Into Section (sID, sName, sCompID) Values ('BM00001', '内科', 'C01')"));
    auto* window = open<TFrm_Section>();
    auto* ds = part<platform::Dataset>(window, "Qry_Base");
    const auto stored = [this] { return scalar(QStringLiteral("Select sCompID From Section")).toString(); };

    press(window, "DBNavigator_MButton");
    EXPECT_EQ(ds->state(), platform::DatasetState::Browse);
    EXPECT_EQ(ds->value("sCompID").toString(), QStringLiteral("C01"));

    press(window, "nbEdit");
    press(window, "DBNavigator_MButton");
    EXPECT_EQ(ds->value("sCompID").toString(), QString());
    EXPECT_EQ(stored(), QStringLiteral("C01"));
    press(window, "nbPost");
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace masterdata::test
