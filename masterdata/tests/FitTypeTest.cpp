// The item-category window: its usage code decides the rows shown, every
// five-digit key of the table counts for a new key.
#include "MasterDataFixture.h"

#include "TFrm_FitType.h"

#include "Dataset.h"

#include <QDialog>

namespace masterdata::test {
namespace {

using FitTypeTest = MasterDataTest;

// The key search spans the whole table, not only the usage the grid shows, and counts only
// five-digit all-numeric keys.
TEST_F(FitTypeTest, NextKeyIsTheHighestFiveDigitKeyOfAnyUsagePlusOne)
{
    struct Case {
        QStringList keys;
        QString expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("00001")},
        {{QStringLiteral("00001"), QStringLiteral("00007")}, QStringLiteral("00008")},
        // Another width or a leading letter is not a key of this shape.
        {{QStringLiteral("00001"), QStringLiteral("A0009"), QStringLiteral("000099"), QStringLiteral("0012")},
         QStringLiteral("00002")},
    };
    auto* window = open<TFrm_FitType>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(u',').toStdString());
        // The last two arguments add the sUseage column with value '1201013' to each inserted key.
        // Each call leaves only its own keys: the third case expects 00002 even though 00007 was
        // filled before it.
        fillKeys(QStringLiteral("FitType"), c.keys, QStringLiteral(", sUseage"), QStringLiteral(", '1201013'"));
        EXPECT_EQ(newKey(window, "nbInsert"), c.expected);
    }
    // Asset categories are not shown here, yet their keys are taken.
    fillKeys(QStringLiteral("FitType"), {QStringLiteral("00003")}, QStringLiteral(", sUseage"),
             QStringLiteral(", '1201039'"));
    // Only the hidden 00003 is left, and it still yields 00004.
    EXPECT_EQ(newKey(window, "nbInsert"), QStringLiteral("00004"));
}

// Only usage 1201013 rows load, so 房屋 (1201039) stays out of the grid. A new category takes usage
// 1201013 and joins the grid after posting. It gets 00003 because 00001 and 00002 exist.
TEST_F(FitTypeTest, GridShowsTheCategoriesOfItsUsageAndNewOnesJoinIt)
{
    exec(QStringLiteral("Insert Into FitType (sID, OutID, sName, sUseage, lEnable) Values "
                        "('00001', '00001', '西药', '1201013', 1), ('00002', '00002', '房屋', '1201039', 1)"));
    auto* window = open<TFrm_FitType>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("商品类别"));
    auto* ds = part<platform::Dataset>(window, "Ado_Base");
    EXPECT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(visibleColumns(part<QWidget>(window, "DGrid_M")),
              (QStringList{QStringLiteral("nID"), QStringLiteral("自定义号"), QStringLiteral("名称"),
                           QStringLiteral("简称"), QStringLiteral("备注"), QStringLiteral("启用否"),
                           QStringLiteral("nIndex")}));

    press(window, "nbInsert");
    EXPECT_EQ(ds->value("sUseage").toString(), QStringLiteral("1201013"));
    press(window, "nbPost");
    EXPECT_EQ(scalar(QStringLiteral("Select sUseage From FitType Where sID='00003'")).toString(),
              QStringLiteral("1201013"));
    EXPECT_EQ(ds->recordCount(), 2);
}

// The modal answer reads the record count while the form is showing, so the rows must already be
// loaded before it is shown. The shown log records the form's object name.
TEST_F(FitTypeTest, OpensModallyFromTheMainWindowWithItsDataLoaded)
{
    exec(QStringLiteral("Insert Into FitType (sID, sName, sUseage) Values ('00001', '西药', '1201013')"));
    int rows = -1;
    dialogs.answerModal([&](QDialog& frame) {
        if (auto* ds = frame.findChild<platform::Dataset*>(QStringLiteral("Ado_Base")))
            rows = ds->recordCount();
        return int(QDialog::Rejected);
    });
    mainWindow->ShowModalForm(new TFrm_FitType);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("Frm_FitType"));
}

}  // namespace
}  // namespace masterdata::test
