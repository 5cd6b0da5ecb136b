// Every window of the billing programs on the demo installation: it opens
// without a message, shows the sample rows and continues their keys.
#include "MasterDataFixture.h"

#include "TFrm_Employee.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_Section.h"
#include "TFrm_ServItem.h"

#include "DataGrid.h"
#include "Dataset.h"

namespace masterdata::test {
namespace {

struct DemoInstallationTest : MasterDataTest {
    DemoInstallationTest() : MasterDataTest(framework::BaseVersion::V1, true) {}

    // Opens the window and checks the table it names. The table must hold rows, and the dataset
    // named by query and the grid named by grid must each show exactly that many. nbInsert must
    // then propose nextKey.
    template <typename Window>
    void check(const char* table, const char* query, const char* grid, const QString& nextKey)
    {
        SCOPED_TRACE(table);
        auto* window = open<Window>();
        const int rows = count(QString::fromLatin1(table));
        EXPECT_GT(rows, 0);
        EXPECT_EQ(part<platform::Dataset>(window, query)->recordCount(), rows);
        EXPECT_EQ(part<platform::DataGrid>(window, grid)->model()->rowCount(), rows);
        EXPECT_EQ(newKey(window, "nbInsert"), nextKey);
    }
};

TEST_F(DemoInstallationTest, EveryWindowShowsTheSampleRowsAndContinuesTheirKeys)
{
    // Each expected key is the table's row count plus one, zero-padded to the key's width. With 12
    // rows, for example, FitType expects 00013, Fittings YP0000000013 and Employee 00001_00013.
    // Keys taken as the highest plus one therefore match only when the sample keys run from 1
    // without gaps.
    check<TFrm_FitType>("FitType", "Ado_Base", "DGrid_M",
                        QStringLiteral("%1").arg(count(QStringLiteral("FitType")) + 1, 5, 10, QLatin1Char('0')));
    check<TFrm_Fittings>("Fittings", "Qry_Base", "DGrid_M",
                         QStringLiteral("YP%1").arg(count(QStringLiteral("Fittings")) + 1, 10, 10, QLatin1Char('0')));
    check<TFrm_Section>("Section", "Qry_Base", "DGrid_M",
                        QStringLiteral("BM%1").arg(count(QStringLiteral("Section")) + 1, 5, 10, QLatin1Char('0')));
    check<TFrm_ServItem>("ServItem", "Qry_Base", "DGrid_M",
                         QStringLiteral("FW%1").arg(count(QStringLiteral("ServItem")) + 1, 10, 10, QLatin1Char('0')));
    check<TFrm_Employee>("Employee", "Qry_Base", "Grd_MainDBTableView1",
                         QStringLiteral("00001_%1").arg(count(QStringLiteral("Employee")) + 1, 5, 10, QLatin1Char('0')));
    // No window of the run may have raised any dialog or message box.
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace masterdata::test
