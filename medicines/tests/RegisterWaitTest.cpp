// Another program writes SysData.MDB while the register stores or deletes a
// medicine or a category in its master-data windows, on the program's own
// connection: the command waits its turn; held past the busy timeout, it
// says so once, stores nothing, keeps the row as typed, and the same
// command stores it once the lock has gone (WaitingWrites.h).
#include "MedicinesTestSupport.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "WaitingWrites.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

using clinictest::WaitScene;

/// The rows of the table as stored, "key:name" by key.
QStringList storedRows(medtest::Installation& inst, const QString& table)
{
    return inst.db.scalar(QStringLiteral("Select group_concat(sID || ':' || sName, '|') From (Select * From %1 Order By sID)")
                              .arg(table))
        .toString()
        .split(u'|');
}

/// The register started on its installation, with a master-data window of
/// it open as its menu opens it (shown on its own, so the test can drive it
/// between the commands).
template <typename Window>
struct RegisterScene {
    medtest::ScriptedDialogs dialogs;
    medtest::Installation inst;
    QString table;
    std::unique_ptr<medtest::Program> program;
    std::unique_ptr<Window> window;

    explicit RegisterScene(const char* tableName) : table(QString::fromLatin1(tableName))
    {
        inst.addRegister();
        program = std::make_unique<medtest::Program>(inst);
        window = std::make_unique<Window>();
        window->show();
        window->FormActivate();
        medtest::processEvents();
    }
    ~RegisterScene()
    {
        if (rows()->isEditing())
            rows()->cancel();
        window.reset();
        medtest::processEvents();
    }

    platform::Dataset* rows() const { return window->baseQuery(); }

    /// Moves to the row of that key.
    void show(const QString& key) { ASSERT_TRUE(rows()->locate(QStringLiteral("sID"), key)); }
    void typeName(const QString& name)
    {
        auto* line = medtest::child<QLineEdit>(*window, QStringLiteral("txt_sName"));
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        line->insert(name);
        emit line->editingFinished();
    }
    QStringList stored() { return storedRows(inst, table); }
    QStringList held() const
    {
        return {rows()->value(QStringLiteral("sID")).toString(), rows()->value(QStringLiteral("sName")).toString(),
                QString::number(int(rows()->state()))};
    }
    void post(bool fails)
    {
        if (fails)
            dialogs.expectMessage();
        QTest::mouseClick(medtest::child<QAbstractButton>(*window, QStringLiteral("nbPost")), Qt::LeftButton);
        medtest::processEvents();
    }
    void removeFromGrid(bool fails)
    {
        auto* grid = medtest::child<platform::DataGrid>(*window, QStringLiteral("DGrid_M"));
        grid->setFocus();
        dialogs.answerMessage(platform::DialogButton::Yes);  // 删除不能恢复，请确认！
        if (fails)
            dialogs.expectMessage();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        medtest::processEvents();
    }
    static WaitScene scene(const std::shared_ptr<RegisterScene>& s, void (RegisterScene::*command)(bool))
    {
        return {s->inst.localDatabase(), s->rows()->connection(),
                [r = s.get(), command](bool fails) { (r->*command)(fails); }, [r = s.get()] { return r->stored(); },
                [r = s.get()] { return r->held(); }, &s->dialogs, s};
    }
};

using Medicines = RegisterScene<masterdata::TFrm_Fittings>;
using Categories = RegisterScene<masterdata::TFrm_FitType>;

}  // namespace

TEST(RegisterWait, MedicinesAndCategoriesWaitForAnotherProgramsLock)
{
    medtest::Installation registered;
    registered.addRegister();
    const QStringList medicines = storedRows(registered, QStringLiteral("Fittings"));
    const auto renamed = [&](const QString& key, const QString& name) {
        QStringList rows = medicines;
        for (QString& row : rows)
            if (row.startsWith(key + u':'))
                row = key + u':' + name;
        return rows;
    };
    QStringList withoutTheNinth = medicines;
    withoutTheNinth.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("YP0000000009:")); });
    clinictest::runWaitingWrites({
        {"药品资料：改名保存",
         [] {
             auto s = std::make_shared<Medicines>("Fittings");
             s->show(QStringLiteral("YP0000000002"));
             s->typeName(QStringLiteral("头孢拉定胶囊（新）"));
             return Medicines::scene(s, &Medicines::post);
         },
         renamed(QStringLiteral("YP0000000002"), QStringLiteral("头孢拉定胶囊（新）"))},
        {"药品资料：删除",
         [] {
             auto s = std::make_shared<Medicines>("Fittings");
             s->show(QStringLiteral("YP0000000009"));
             return Medicines::scene(s, &Medicines::removeFromGrid);
         },
         withoutTheNinth},
        {"药品类别：新增保存",
         [] {
             auto s = std::make_shared<Categories>("FitType");
             QTest::mouseClick(medtest::child<QAbstractButton>(*s->window, QStringLiteral("nbInsert")), Qt::LeftButton);
             s->typeName(QStringLiteral("外用药"));
             return Categories::scene(s, &Categories::post);
         },
         {QStringLiteral("00001:西药"), QStringLiteral("00002:中成药"), QStringLiteral("00003:器械"),
          QStringLiteral("00004:外用药")}},
    });
}
