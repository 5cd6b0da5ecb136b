// Another program writes the database while a master-data window stores or
// deletes a row (the shared master-data window, shown by the drug window,
// and the employee window of its own): the command waits its turn; held
// past the busy timeout, it says so once, stores nothing, keeps the row as
// typed, and the same command stores it once the lock has gone
// (WaitingWrites.h).
#include "MasterDataFixture.h"

#include "TFrm_Employee.h"
#include "TFrm_Fittings.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "ProcessEvents.h"
#include "TDMain.h"
#include "WaitingWrites.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>

namespace masterdata::test {
namespace {

using clinictest::WaitScene;

/// A master-data window over a table with two rows; the first is current.
template <typename Window>
class MasterScene : public MasterDataTest {
public:
    using MasterDataTest::press;
    using MasterDataTest::type;

    QString table;
    Window* window = nullptr;

    explicit MasterScene(const char* tableName) : table(QString::fromLatin1(tableName))
    {
        fillKeys(this->table, {QStringLiteral("K1"), QStringLiteral("K2")}, QStringLiteral(", sName"),
                 QStringLiteral(", '甲'"));
        window = open<Window>();
    }
    ~MasterScene() override
    {
        if (rows()->isEditing())
            rows()->cancel();
    }
    void TestBody() override {}

    platform::Dataset* rows() { return part<platform::Dataset>(window, "Qry_Base"); }

    QStringList stored()
    {
        const QStringList keys = column(table, QStringLiteral("sID"));
        const QStringList names = column(table, QStringLiteral("sName"));
        QStringList shown;
        for (int i = 0; i < keys.size(); ++i)
            shown << keys[i] + u':' + names.value(i);
        return shown;
    }
    QStringList held()
    {
        return {rows()->value(QStringLiteral("sID")).toString(), rows()->value(QStringLiteral("sName")).toString(),
                QString::number(int(rows()->state()))};
    }
    /// A click on the navigator's button, as the clerk stores a row.
    void post(bool fails)
    {
        if (fails)
            dialogs.expectMessage();
        auto* button = part<QAbstractButton>(window, "nbPost");
        QTest::mouseClick(button, Qt::LeftButton);
        clinictest::processEvents();
    }
    /// Ctrl+Delete on the grid that has the focus, and Yes to 删除不能恢复，请确认！
    void removeFromGrid(bool fails)
    {
        auto* grid = part<platform::DataGrid>(window, "DGrid_M");
        grid->setFocus();
        dialogs.answerMessage(platform::DialogButton::Yes);
        if (fails)
            dialogs.expectMessage();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        clinictest::processEvents();
    }
    static WaitScene scene(const std::shared_ptr<MasterScene>& s, void (MasterScene::*command)(bool))
    {
        return {s->installation.localDatabase(), s->rows()->connection(),
                [m = s.get(), command](bool fails) { (m->*command)(fails); }, [m = s.get()] { return m->stored(); },
                [m = s.get()] { return m->held(); }, &s->dialogs, s};
    }
};

using DrugScene = MasterScene<TFrm_Fittings>;
using EmployeeScene = MasterScene<TFrm_Employee>;

std::shared_ptr<DrugScene> drugs() { return std::make_shared<DrugScene>("Fittings"); }
std::shared_ptr<EmployeeScene> employees()
{
    return std::make_shared<EmployeeScene>("Employee");
}

TEST(MasterWait, MasterDataStoresAndDeletesWaitForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"药品资料：改名保存",
         [] {
             auto s = drugs();
             s->type(s->window, "txt_sName", QStringLiteral("乙"));
             return DrugScene::scene(s, &DrugScene::post);
         },
         {QStringLiteral("K1:乙"), QStringLiteral("K2:甲")}},
        {"药品资料：新增保存",
         [] {
             auto s = drugs();
             s->press(s->window, "nbInsert");
             s->type(s->window, "txt_sName", QStringLiteral("丙"));
             return DrugScene::scene(s, &DrugScene::post);
         },
         {QStringLiteral("K1:甲"), QStringLiteral("K2:甲"), QStringLiteral("YP0000000001:丙")}},
        {"药品资料：删除",
         [] { return DrugScene::scene(drugs(), &DrugScene::removeFromGrid); },
         {QStringLiteral("K2:甲")}},
        {"药品资料：改名后删除",
         [] {
             auto s = drugs();
             s->type(s->window, "txt_sName", QStringLiteral("乙"));
             return DrugScene::scene(s, &DrugScene::removeFromGrid);
         },
         {QStringLiteral("K2:甲")}},
        {"员工资料：改名保存",
         [] {
             auto s = employees();
             s->type(s->window, "txt_sName", QStringLiteral("乙"));
             return EmployeeScene::scene(s, &EmployeeScene::post);
         },
         {QStringLiteral("K1:乙"), QStringLiteral("K2:甲")}},
    });
}

}  // namespace
}  // namespace masterdata::test
