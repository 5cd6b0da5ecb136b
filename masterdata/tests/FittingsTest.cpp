// The drug window: "YP" keys, the defaults of a new item, its grid and
// category list, and finding an item through the outside library's picker.
#include "MasterDataFixture.h"

#include "TFrm_Fittings.h"

#include "Dataset.h"
#include "DbLookupComboBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace masterdata::test {
namespace {

// Seeds drug rows with usage 1201003, using each key as its own name; :id is bound from the key.
struct FittingsTest : MasterDataTest {
    void seedDrugs(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            exec(QStringLiteral("Insert Into Fittings (sID, sName, sUseage) Values (:id, :id, '1201003')"),
                 {{QStringLiteral("id"), QString::fromLatin1(key)}});
    }
};

/// Drives the picker: searches for the text and takes the row, or cancels.
std::function<int(QDialog&)> pick(const QString& search)
{
    // A missing search box or button fails the test and rejects, so it is not mistaken for a
    // cancel.
    return [search](QDialog& picker) {
        auto* box = picker.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        auto* ok = picker.findChild<QPushButton*>(QStringLiteral("cmd_OK"));
        auto* cancel = picker.findChild<QPushButton*>(QStringLiteral("cmd_Cancel"));
        EXPECT_TRUE(box && ok && cancel);
        if (!box || !ok || !cancel)
            return int(QDialog::Rejected);
        // An empty search stands for the clerk cancelling; nothing is typed.
        if (search.isEmpty()) {
            cancel->click();
            return int(QDialog::Rejected);
        }
        box->setText(search);
        ok->click();
        return int(QDialog::Accepted);
    };
}

TEST_F(FittingsTest, NewItemGetsTheNextYpKeyAndItsDefaults)
{
    auto* window = open<TFrm_Fittings>();
    struct Case {
        QStringList keys;
        QString expected;
    };
    // A YP key is YP plus ten digits, so YP0000000009 is followed by YP0000000010. In the second
    // case only YP0000000003 has that shape: YP00001 is too short and FW0000000005 belongs to
    // services.
    const Case cases[] = {
        {{QStringLiteral("YP0000000009")}, QStringLiteral("YP0000000010")},
        // Typed keys of another shape and service keys do not count.
        {{QStringLiteral("A1"), QStringLiteral("YP0000000003"), QStringLiteral("YP00001"),
          QStringLiteral("FW0000000005")},
         QStringLiteral("YP0000000004")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(u',').toStdString());
        fillKeys(QStringLiteral("Fittings"), c.keys);
        EXPECT_EQ(newKey(window, "nbInsert"), c.expected);
    }

    // On an empty table the posted item gets YP0000000001. Since || yields null when any part is
    // null, the expected text also shows sCompID stored as an empty string and not as null.
    exec(QStringLiteral("Delete From Fittings"));
    press(window, "nbInsert");
    press(window, "nbPost");
    const QVariantMap id{{QStringLiteral("id"), QStringLiteral("YP0000000001")}};
    EXPECT_EQ(scalar(QStringLiteral("Select sType || '|' || sUseage || '|' || sCompID || '|' || lEnable "
                                    "From Fittings Where sID=:id"),
                     id)
                  .toString(),
              QStringLiteral("00001|1201003||1"));
}

// Every row loads whatever its usage, the 'other' row included. The category list holds both
// categories although their usages differ.
TEST_F(FittingsTest, GridShowsEveryItemWithItsEightColumnsAndTheCategoriesOfEveryUsage)
{
    seedDrugs({"YP0000000001"});
    exec(QStringLiteral("Insert Into Fittings (sID, sUseage) Values ('YP0000000002', 'other')"));
    exec(QStringLiteral("Insert Into FitType (sID, sName, sUseage) Values ('00001', '西药', '1201013'), "
                        "('00002', '房屋', '1201039')"));
    auto* window = open<TFrm_Fittings>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("药品资料"));
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Base")->recordCount(), 2);
    EXPECT_EQ(visibleColumns(part<QWidget>(window, "DGrid_M")),
              (QStringList{QStringLiteral("自定义号"), QStringLiteral("名称"), QStringLiteral("简码"),
                           QStringLiteral("别名"), QStringLiteral("别名简码"), QStringLiteral("售价"),
                           QStringLiteral("有效否"), QStringLiteral("备注")}));
    EXPECT_EQ(part<platform::DbLookupComboBox>(window, "cbx_sType")->count(), 2);
}

TEST_F(FittingsTest, FindMovesToThePickedItem)
{
    seedDrugs({"YP0000000001", "YP0000000002", "YP0000000003"});
    auto* window = open<TFrm_Fittings>();
    auto* ds = part<platform::Dataset>(window, "Qry_Base");

    dialogs.answerModal(pick(QStringLiteral("YP0000000003")));
    press(window, "cmd_Find");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("YP0000000003"));

    dialogs.answerModal(pick(QString()));  // cancelled: the grid stays
    press(window, "cmd_Find");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("YP0000000003"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The grid holds only the rows read at opening, so picking a later row gets 无此药品 and the current
// row stays YP0000000001.
TEST_F(FittingsTest, FindOfAnItemTheGridLacksSaysSo)
{
    seedDrugs({"YP0000000001"});
    auto* window = open<TFrm_Fittings>();
    seedDrugs({"YP0000000002"});  // added elsewhere after the window read its rows
    dialogs.answerModal(pick(QStringLiteral("YP0000000002")));
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "cmd_Find");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("无此药品")});
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Base")->value("sID").toString(), QStringLiteral("YP0000000001"));
}

// With no rows no picker is shown at all. Once there is a row and the outside library is switched
// off, the find reports the library error and stops.
TEST_F(FittingsTest, FindOpensNoPickerOnAnEmptyTableAndReportsAMissingLibrary)
{
    auto* window = open<TFrm_Fittings>();
    press(window, "cmd_Find");
    EXPECT_TRUE(dialogs.shown().empty());

    seedDrugs({"YP0000000001"});
    // Requery loads the row seeded after opening, so the find no longer stops at an empty table.
    part<platform::Dataset>(window, "Qry_Base")->requery();
    useOutsideLibrary(false);
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "cmd_Find");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("选取基础资料本地网络版出错！终止")});
}

// The refusal comes at post. One box is shown, the dataset stays in Insert so the key can be
// corrected, and the table keeps its single row.
TEST_F(FittingsTest, AKeyTypedTwiceIsRefusedOnPostAndTheRowStaysOpen)
{
    seedDrugs({"YP0000000001"});
    auto* window = open<TFrm_Fittings>();
    press(window, "nbInsert");
    type(window, "txt_sID", QStringLiteral("yp0000000001"));  // keys compare without regard to case
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "nbPost");
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Base")->state(), platform::DatasetState::Insert);
    EXPECT_EQ(count(QStringLiteral("Fittings")), 1);
}

}  // namespace
}  // namespace masterdata::test
