// The billing programs' section window: "BM" keys, its grid and "清理分店".
#include "MasterDataFixture.h"

#include "TFrm_Section.h"

#include "Dataset.h"
#include "DbLineEdit.h"

#include <QTest>

namespace masterdata::test {
namespace {

using SectionTest = MasterDataTest;

// Existing keys are "00001" and "BM00002". Only the "BM" keys are counted, so the next key is
// BM00003.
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

// DBNavigator_MButton leaves sCompID at C01 while browsing. After nbEdit it empties the field in
// the dataset only, and the table keeps C01 until nbPost. No dialog appears at any step.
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

// The system numbers the key: its box stays read-only through every refresh
// the navigator brings (moving, editing, a new row, cancelling), and typing
// into it changes nothing.
TEST_F(SectionTest, TheKeyBoxStaysReadOnlyThroughEveryRefresh)
{
    fillKeys(QStringLiteral("Section"), {QStringLiteral("BM00001"), QStringLiteral("BM00002")});
    auto* window = open<TFrm_Section>();
    auto* key = part<platform::DbLineEdit>(window, "txt_sID");
    auto* ds = part<platform::Dataset>(window, "Qry_Base");
    ASSERT_TRUE(key && ds);
    // The steps cover moving, editing, cancelling, a new row, cancelling again and refreshing.
    // After each one, typing "99999" must change neither the box text nor the dataset's sID.
    for (const char* step : {"nbNext", "nbEdit", "nbCancel", "nbInsert", "nbCancel", "nbRefresh"}) {
        press(window, step);
        const QString before = ds->value("sID").toString();
        key->setFocus();
        QTest::keyClicks(key, QStringLiteral("99999"));
        EXPECT_TRUE(key->isReadOnly()) << "after " << step;
        EXPECT_EQ(key->text(), before) << "after " << step;
        EXPECT_EQ(ds->value("sID").toString(), before) << "after " << step;
    }
    // Both inserts were cancelled, so only the two seeded keys remain.
    EXPECT_EQ(column(QStringLiteral("Section"), QStringLiteral("sID")),
              (QStringList{QStringLiteral("BM00001"), QStringLiteral("BM00002")}));
}

}  // namespace
}  // namespace masterdata::test
