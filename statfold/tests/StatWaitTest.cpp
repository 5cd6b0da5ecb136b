// Another program writes the main database while a month report is saved
// or deleted in the entry window: the command waits its turn; held past the
// busy timeout, it says so once, stores nothing, keeps the clerk's figures,
// and the same keys save once the lock has gone (WaitingWrites.h).
#include "StatfoldFixture.h"

#include "Connection.h"
#include "Dataset.h"
#include "MonthReportSession.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "TFrm_InOne.h"
#include "TextGrid.h"
#include "WaitingWrites.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace stattest;
using clinictest::WaitScene;

namespace {

/// The ward entry window over two stored reports: 00000001 (figure 1) shown.
struct WardScene : EntryTest {
    statfold::TFrm_MonthEntry* window = nullptr;

    WardScene()
    {
        for (const auto& [id, figure] : {std::pair{"00000001", "1"}, std::pair{"00000002", "2"}})
            addReport(QString::fromLatin1(id), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                      {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QString::fromLatin1(figure)}}});
        window = open<statfold::TFrm_InOne>("00001");
    }
    ~WardScene() override
    {
        if (window->hasUnsavedEdits())
            dialogs.answerMessage(platform::DialogButton::No);
        closeWithoutQuestion(window);
    }
    void TestBody() override {}

    /// Reports and their first figures, as stored.
    QStringList stored()
    {
        return {db().scalar(QStringLiteral("Select group_concat(sID || '/' || nDay) From (Select * From QBill Order By sID)")).toString(),
                db().scalar(QStringLiteral("Select group_concat(sID || '/' || ifnull(printf('%g', nV3), '')) From (Select * From QList Where sV1 = '00001' Order By sID)"))
                    .toString()};
    }
    /// The report shown, its day count and first figure as the window shows
    /// them, and whether it holds unsaved edits.
    QStringList held()
    {
        return {window->session().reportID(), clinictest::child<QLineEdit>(*window, QStringLiteral("Txt_nDay"))->text(),
                window->grid()->cell(4, 2),
                window->hasUnsavedEdits() ? QStringLiteral("unsaved") : QStringLiteral("saved")};
    }
    /// Alt+S on the widget that has the focus, as the clerk saves.
    void altS(bool fails)
    {
        if (fails)
            dialogs.expectMessage();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, 's', Qt::AltModifier);
        clinictest::processEvents();
    }
    void clickDelete(bool fails)
    {
        dialogs.answerMessage(platform::DialogButton::Yes);  // 该纪录将被永久删除！
        if (fails)
            dialogs.expectMessage();
        click(window, "Tbtn_Delete");
    }
    static WaitScene scene(const std::shared_ptr<WardScene>& s, void (WardScene::*command)(bool))
    {
        return {s->db().target().filePath, &s->db(), [w = s.get(), command](bool fails) { (w->*command)(fails); },
                [w = s.get()] { return w->stored(); }, [w = s.get()] { return w->held(); }, &s->dialogs, s};
    }
};

}  // namespace

TEST(StatWait, MonthReportSavesAndDeletesWaitForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"保存改过的报表",
         [] {
             auto s = std::make_shared<WardScene>();
             typeIntoCell(s->window->grid(), 4, 2, QStringLiteral("9"));
             return WardScene::scene(s, &WardScene::altS);
         },
         {QStringLiteral("00000001/31,00000002/31"), QStringLiteral("00000001/9,00000002/2")}},
        {"保存新报表",
         [] {
             auto s = std::make_shared<WardScene>();
             EntryTest::click(s->window, "Tbtn_New");
             EntryTest::typeDay(s->window, QStringLiteral("30"));
             typeIntoCell(s->window->grid(), 4, 2, QStringLiteral("7"));
             return WardScene::scene(s, &WardScene::altS);
         },
         {QStringLiteral("00000001/31,00000002/31,00000003/30"), QStringLiteral("00000001/1,00000002/2,00000003/7")}},
        {"删除改过天数的报表",
         [] {
             auto s = std::make_shared<WardScene>();
             EntryTest::typeDay(s->window, QStringLiteral("30"));
             return WardScene::scene(s, &WardScene::clickDelete);
         },
         {QStringLiteral("00000002/31"), QStringLiteral("00000002/2")}},
        {"删除报表",
         [] {
             auto s = std::make_shared<WardScene>();
             return WardScene::scene(s, &WardScene::clickDelete);
         },
         {QStringLiteral("00000002/31"), QStringLiteral("00000002/2")}},
    });
}
