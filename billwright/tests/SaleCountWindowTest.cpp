// The statistics window driven through its named components: the filter
// panel at opening, a refresh with its columns and footer, the bill-maker
// picker, opening a row's bill, printing, and a failing query.
#include "MainTestSupport.h"

#include "BillCodes.h"
#include "ButtonEdit.h"
#include "CaseInsensitivePath.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DbDateEdit.h"
#include "DesignFromPreview.h"
#include "GridFooter.h"
#include "Report.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "TFrm_SaleCount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <memory>

using billwright::TFrm_SaleCount;

namespace {

/// A main window that notes which bill the statistics asked it to show.
struct RecordingMain : framework::TFrm_BaseMDI {
    // The folder passed in is the installation's base, from which PrintFile later resolves the
    // list template that the print tests remove and add back.
    explicit RecordingMain(const QString& folder) : TFrm_BaseMDI(framework::BaseVersion::V1, nullptr, folder) {}
    QStringList shown;
    // Records the request with a prefix instead of opening a window; returning true reports the
    // bill as shown.
    bool ViewBill(const QString& id) override
    {
        shown << QStringLiteral("门诊:") + id;
        return true;
    }
    bool ViewPayBill(const QString& id) override
    {
        shown << QStringLiteral("住院:") + id;
        return true;
    }
};

// Each test gets a fresh main window and data module, made reachable through framework::Frm_MDI
// and framework::DMain before the statistics window is built; the destructor deletes the window
// before clearing both.
struct SaleCountWindow : ::testing::Test {
    maintest::Installation inst;
    maintest::ScriptedDialogs dialogs;
    std::unique_ptr<RecordingMain> main;
    std::unique_ptr<framework::TDMain> dataModule;
    // Becomes null if the window deletes itself, for example after Alt+Q closes it, so the
    // destructor's delete then acts on nullptr.
    QPointer<TFrm_SaleCount> window;
    // 09:30 leaves room for the discharge bill one hour later to fall on the same day, inside the
    // window's default last-30-days range.
    const QDateTime today = QDateTime(QDate::currentDate(), QTime(9, 30));

    SaleCountWindow()
    {
        main = std::make_unique<RecordingMain>(inst.base);
        framework::Frm_MDI = main.get();
        dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
        framework::DMain = dataModule.get();
        dataModule->Conn_Main->open();
        window = new TFrm_SaleCount;
        window->show();
    }
    ~SaleCountWindow() override
    {
        delete window.data();
        framework::DMain = nullptr;
        framework::Frm_MDI = nullptr;
    }

    void addTodaysBills()
    {
        // Outpatient bill of 30 with one service line of 30, discharge bill of 12.5 with one drug
        // line of 12.5, so both bills together sum to 42.50.
        inst.addBill(QStringLiteral("XS_00001_0000000001"), billwright::kOutpatientBill, today,
                     QStringLiteral("王明"), 30, QStringLiteral("张三"));
        inst.addLine(QStringLiteral("XS_00001_0000000001"), billwright::kServiceLine, 1, 30);
        inst.addBill(QStringLiteral("JS_00001_0000000001"), billwright::kDischargeBill, today.addSecs(3600),
                     QStringLiteral("李华"), 12.5);
        inst.addLine(QStringLiteral("JS_00001_0000000001"), billwright::kDrugLine, 2, 12.5);
    }

    // Triggers the refresh action by its object name, reaching the same slot as the toolbar
    // button.
    void refresh() { window->findChild<QAction*>(QStringLiteral("cmd_Refresh"))->trigger(); }
    template <typename T>
    T* named(const char* name) const
    {
        // A missing component is reported by name, but nullptr is still returned, so a caller that
        // dereferences it crashes after the failure is logged.
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Skips hidden columns and keeps model order and repeated captions, so the comparison checks
    // count and order as the user sees them.
    QStringList visibleCaptions() const
    {
        auto* grid = named<platform::DataGrid>("Grd_Main");
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c))
                out << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        return out;
    }
    // Finds the column by field name, not position, so the check survives columns being moved or
    // hidden.
    QString cell(int row, const QString& field) const
    {
        auto* grid = named<platform::DataGrid>("Grd_Main");
        return grid->model()->index(row, grid->columnOfField(field)).data().toString();
    }
};

TEST_F(SaleCountWindow, OpensWithTheLastThirtyDaysOfOutpatientBillsAndAnEmptyList)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("业务统计表"));
    EXPECT_EQ(named<platform::DbDateEdit>("dtp_Begin")->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(named<platform::DbDateEdit>("dtp_End")->date(), QDate::currentDate());
    EXPECT_TRUE(named<QCheckBox>("chk_Sale")->isChecked());
    EXPECT_FALSE(named<QCheckBox>("chk_Pay")->isChecked());
    EXPECT_FALSE(named<QCheckBox>("chk_Clip")->isChecked());
    auto* maker = named<platform::ButtonEdit>("txt_FUser");
    EXPECT_TRUE(maker->text().isEmpty());
    EXPECT_EQ(maker->values().vUserValue2.toString(), QStringLiteral("Employee"));
    // No query runs until the first refresh, so the grid starts with no rows.
    EXPECT_FALSE(named<platform::Dataset>("Qry_Main")->isOpen());
    EXPECT_EQ(named<platform::DataGrid>("Grd_Main")->model()->rowCount(), 0);
}

TEST_F(SaleCountWindow, RefreshListsTheBillsWithTheirColumnsSumsAndEmptyCells)
{
    addTodaysBills();
    // chk_Clip makes the refresh copy its statement to the clipboard, which the end of this test
    // checks.
    named<QCheckBox>("chk_Pay")->setChecked(true);
    named<QCheckBox>("chk_Clip")->setChecked(true);
    refresh();

    auto* query = named<platform::Dataset>("Qry_Main");
    ASSERT_TRUE(query->isOpen());
    EXPECT_EQ(query->recordCount(), 2);
    EXPECT_EQ(visibleCaptions(), (QStringList{"编号", "日期", "业务金额", "住院号", "客户名", "收款金额", "业务数量",
                                              "业务金额", "药品金额", "诊疗金额"}));
    // The outpatient bill has no drug line: its drug sum is empty, not 0.
    EXPECT_EQ(cell(0, QStringLiteral("sID")), QStringLiteral("XS_00001_0000000001"));
    EXPECT_EQ(cell(0, QStringLiteral("nListMedicinMoney")), QString());
    // The discharge bill has only a drug line, so its service sum shows empty as well.
    EXPECT_EQ(cell(1, QStringLiteral("nListCheckMoney")), QString());
    auto* footer = named<platform::DataGrid>("Grd_Main")->footer();
    // The sID footer counts rows and is formatted like the money footers: two bills give "2.00",
    // and 30 + 12.5 gives "42.50".
    EXPECT_EQ(footer->text(QStringLiteral("sID")), QStringLiteral("2.00"));
    EXPECT_EQ(footer->text(QStringLiteral("nMoney")), QStringLiteral("42.50"));
    EXPECT_EQ(footer->text(QStringLiteral("nAllMoney")), QStringLiteral("42.50"));
    // "脚本监视" leaves the statement on the clipboard.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("SELECT Bill.sID")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SaleCountWindow, TheBillMakerPickedFiltersByTheNameBillsStore)
{
    addTodaysBills();
    inst.addEmployee(QStringLiteral("00001_00001"), QStringLiteral("王明"));
    inst.addEmployee(QStringLiteral("00001_00002"), QStringLiteral("李华"));
    named<QCheckBox>("chk_Pay")->setChecked(true);

    // The scripted answer types a search that narrows the picker to one employee and confirms it.
    dialogs.answerModal([](QDialog& picker) {
        picker.findChild<QLineEdit*>(QStringLiteral("txt_Search"))->setText(QStringLiteral("李"));
        picker.findChild<QPushButton*>(QStringLiteral("cmd_OK"))->click();
        return int(QDialog::Accepted);
    });
    named<platform::ButtonEdit>("txt_FUser")->clickButton(0);
    // The picked employee's name goes into the text and its code into vUserValue1; the refresh
    // then matches the name stored on bills, so only that employee's bill is listed.
    EXPECT_EQ(named<platform::ButtonEdit>("txt_FUser")->text(), QStringLiteral("李华"));
    EXPECT_EQ(named<platform::ButtonEdit>("txt_FUser")->values().vUserValue1.toString(),
              QStringLiteral("00001_00002"));

    refresh();
    auto* query = named<platform::Dataset>("Qry_Main");
    ASSERT_EQ(query->recordCount(), 1);
    EXPECT_EQ(query->value(QStringLiteral("sID")).toString(), QStringLiteral("JS_00001_0000000001"));
}

TEST_F(SaleCountWindow, TheBillMakerFilterIsTakenOffByDeleteOrByCancellingThePicker)
{
    addTodaysBills();
    inst.addEmployee(QStringLiteral("00001_00002"), QStringLiteral("李华"));
    named<QCheckBox>("chk_Pay")->setChecked(true);
    auto* maker = named<platform::ButtonEdit>("txt_FUser");
    // With a single employee on file, confirming the picker without a search picks that one.
    auto pickLiHua = [&] {
        dialogs.answerModal([](QDialog& picker) {
            picker.findChild<QPushButton*>(QStringLiteral("cmd_OK"))->click();
            return int(QDialog::Accepted);
        });
        maker->clickButton(0);
        // An ASSERT failing inside this lambda returns only from the lambda; the test body goes
        // on.
        ASSERT_EQ(maker->values().vUserValue1.toString(), QStringLiteral("00001_00002"));
    };
    auto listed = [&] {
        refresh();
        return named<platform::Dataset>("Qry_Main")->recordCount();
    };

    // The pick narrows the list to one bill; clearing it restores both.
    pickLiHua();
    EXPECT_EQ(listed(), 1);
    maker->setFocus();
    QTest::keyClick(maker, Qt::Key_Delete);   // the field is read-only, yet Delete empties it
    EXPECT_TRUE(maker->text().isEmpty());
    EXPECT_TRUE(maker->values().vUserValue1.toString().isEmpty());
    EXPECT_EQ(listed(), 2);

    pickLiHua();
    // Cancelling the picker after an earlier pick clears the field as well, so both bills are
    // listed again.
    dialogs.answerModal([](QDialog& picker) {
        picker.findChild<QPushButton*>(QStringLiteral("cmd_Cancel"))->click();
        return int(QDialog::Rejected);
    });
    maker->clickButton(0);
    EXPECT_TRUE(maker->text().isEmpty());
    EXPECT_EQ(listed(), 2);
}

TEST_F(SaleCountWindow, PrintingBeforeTheFirstRefreshSaysThereIsNothingToPrint)
{
    // Allows one message box, whose text is recorded for the check below.
    dialogs.expectMessage();
    named<QAction>("cmd_Print")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("还没有统计数据可以打印，请先按“刷新”统计。")});
}

TEST_F(SaleCountWindow, TheToolBarsAltKeysWorkFromTheFilterFieldsAndTheGrid)
{
    addTodaysBills();
    // Activating the window and letting events run is needed before Alt shortcuts from the focused
    // field reach the toolbar.
    window->activateWindow();
    maintest::processEvents();
    auto* begin = named<platform::DbDateEdit>("dtp_Begin");
    begin->setFocus();
    QTest::keyClick(begin, Qt::Key_R, Qt::AltModifier);   // "&R刷新"
    EXPECT_TRUE(named<platform::Dataset>("Qry_Main")->isOpen());

    QPointer<TFrm_SaleCount> guard(window);
    auto* grid = named<platform::DataGrid>("Grd_Main");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Q, Qt::AltModifier);    // "&Q返回上级"
    maintest::processEvents();
    // Either outcome counts as returning: the window may be deleted or only hidden.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(SaleCountWindow, TheBillNumberColumnIsWideEnoughForTheWholeNumber)
{
    addTodaysBills();
    refresh();
    auto* grid = named<platform::DataGrid>("Grd_Main");
    const int column = grid->columnOfField(QStringLiteral("sID"));
    // The width must be at least the drawn width of a full bill number in the grid's own font.
    EXPECT_GE(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(QStringLiteral("XS_00001_0000000001")));
}

TEST_F(SaleCountWindow, ARowOpensTheBillWindowOfItsKind)
{
    auto* view = named<QAction>("cmd_View");
    // With no query open the view action opens nothing.
    view->trigger();  // nothing listed yet: nothing opens
    EXPECT_TRUE(main->shown.isEmpty());

    addTodaysBills();
    named<QCheckBox>("chk_Pay")->setChecked(true);
    refresh();
    auto* query = named<platform::Dataset>("Qry_Main");
    // The outpatient bill is listed first and the discharge bill, an hour later, last; each row
    // goes to the view method for its kind.
    query->first();
    view->trigger();
    query->last();
    view->trigger();
    EXPECT_EQ(main->shown, (QStringList{"门诊:XS_00001_0000000001", "住院:JS_00001_0000000001"}));
}

TEST_F(SaleCountWindow, PrintingPreviewsTheListWithTheWindowsVariables)
{
    addTodaysBills();
    refresh();
    // The template the installation ships lays out the list.
    QStringList previews;
    // Each modal dialog's object name is recorded in previews; exactly one report preview is
    // expected.
    dialogs.expectModal(&previews);
    named<QAction>("cmd_Print")->trigger();
    EXPECT_EQ(previews, QStringList{QStringLiteral("ReportPreview")});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(named<platform::report::Report>("Rpt_Main")->document().findText(QStringLiteral("XS_00001_0000000001")),
              nullptr);
    // The printout says what it lists: the period, the maker and the bill kinds.
    const QStringList heading = named<platform::report::Report>("Rpt_Main")->document().texts(0);
    const QDate now = QDate::currentDate();
    for (const QString& expected :
         {QStringLiteral("业务日期：%1 至 %2").arg(now.addDays(-30).toString(Qt::ISODate), now.toString(Qt::ISODate)),
          QStringLiteral("制单人：全部"), QStringLiteral("业务类别：门诊")})
        EXPECT_TRUE(heading.contains(expected)) << expected.toStdString() << " in " << heading.join(u'|').toStdString();

    // Without the template the user is told so; nothing is printed blank.
    QFile::remove(main->PrintFile(TFrm_SaleCount::templateName()));
    // Once the template file is gone, printing shows one error message whose detail names the
    // failing method instead of printing a blank page.
    dialogs.expectMessage();
    named<QAction>("cmd_Print")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constFirst().startsWith(QStringLiteral("打印出错！")));
    EXPECT_TRUE(dialogs.messageDetails().constFirst().startsWith(QStringLiteral("[cmd_PrintClick]")));

    // A minimal template with title fields for the registered name, begin date and bill kinds, and
    // one data band listing sID.
    inst.addTemplate(QStringLiteral("业务统计表.RMF"), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<clinic-report version="1" title="业务统计表">
  <band type="title" height="10"><text x="0" y="0" width="150" height="8">[单位名称]|[开始日期]|[业务类别]</text></band>
  <band type="master-data" dataset="RDD_Main" height="6"><text x="0" y="0" width="80" height="6">[RDD_Main.sID]</text></band>
</clinic-report>)"));
    previews.clear();
    dialogs.expectModal(&previews);
    named<QAction>("cmd_Print")->trigger();
    EXPECT_EQ(previews.size(), 1);
    const auto& document = named<platform::report::Report>("Rpt_Main")->document();
    // The title line joins the registered name, the begin date 30 days back in ISO form and the
    // ticked kind, here only outpatient, with "|", which is how the template's fields are filled.
    const QString title = main->sRegName + u'|' + QDate::currentDate().addDays(-30).toString(Qt::ISODate) +
                          QStringLiteral("|门诊");
    EXPECT_NE(document.findText(title), nullptr);
    EXPECT_NE(document.findText(QStringLiteral("XS_00001_0000000001")), nullptr);
}

TEST_F(SaleCountWindow, AFailingQueryIsShownAndLeavesTheListClosed)
{
    // The views are dropped before the table they read.
    inst.db.exec(QStringLiteral("Drop View vListTypeSum"));
    inst.db.exec(QStringLiteral("Drop View vListMedicalTypeFullCheck"));
    inst.db.exec(QStringLiteral("Drop View vListSectionSum"));
    inst.db.exec(QStringLiteral("Drop Table CList"));
    // The connection is reopened after the drops, before the failing refresh.
    dataModule->Conn_Main->close();
    dataModule->Conn_Main->open();
    dialogs.expectMessage();
    refresh();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constFirst().startsWith(QStringLiteral("统计出错！")));
    EXPECT_TRUE(dialogs.messageDetails().constFirst().startsWith(QStringLiteral("[runQuery]")));
    // The failed refresh shows one message with the "[runQuery]" detail and leaves the query
    // closed, so no partial list is shown.
    EXPECT_FALSE(named<platform::Dataset>("Qry_Main")->isOpen());
}

}  // namespace

TEST_F(SaleCountWindow, APeriodTypedIntoTheDateBoxesIsReported)
{
    addTodaysBills();
    inst.addBill(QStringLiteral("XS_00001_0000000002"), billwright::kOutpatientBill,
                 QDateTime(QDate(2025, 7, 20), QTime(10, 0)), QStringLiteral("王明"), 8);
    window->activateWindow();
    // Typed keys reach only an active window, so the test waits for activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* begin = named<platform::DbDateEdit>("dtp_Begin");
    auto* end = named<platform::DbDateEdit>("dtp_End");
    EXPECT_FALSE(begin->isReadOnly());
    EXPECT_FALSE(end->isReadOnly());

    begin->setFocus();
    // Keys go to the focus widget rather than the date box, so they reach whichever child edits
    // the text; "-" and "/" are both accepted as separators.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2025-07-01"));
    end->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2025/07/31"));
    // Alt+R from the end box refreshes with both typed dates, listing only the bill dated inside
    // the typed month.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);  // "&R刷新"

    EXPECT_EQ(begin->date(), QDate(2025, 7, 1));
    EXPECT_EQ(end->date(), QDate(2025, 7, 31));
    auto* query = named<platform::Dataset>("Qry_Main");
    ASSERT_TRUE(query->isOpen());
    ASSERT_EQ(query->recordCount(), 1);
    query->first();
    EXPECT_EQ(query->value(QStringLiteral("sID")).toString(), QStringLiteral("XS_00001_0000000002"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SaleCountWindow, ThePreviewsDesignButtonChangesAndSavesTheListTemplate)
{
    addTodaysBills();
    refresh();
    // The path is resolved case-insensitively so the template is found whatever the case of its
    // file name; its bytes are kept to check the backup later.
    const QString path =
        platform::report::CaseInsensitivePath::resolve(main->PrintFile(TFrm_SaleCount::templateName()));
    const QByteArray before = reporttest::fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    reporttest::DesignRun run;
    // Scripts the next preview: its design button adds these fields to the template, and run
    // records what happened.
    reporttest::designFromNextPreview(
        dialogs, {QStringLiteral("[单位名称]"), QStringLiteral("[统计期间]"), QStringLiteral("[RDD_Main.sID]"),
                  QStringLiteral("[RDD_Main.nListCheckMoney]")},
        run);
    // Clicks the real toolbar button instead of triggering the action, so the full toolbar path is
    // exercised.
    QTest::mouseClick(named<QToolBar>("ToolBar1")->widgetForAction(named<QAction>("cmd_Print")), Qt::LeftButton);
    EXPECT_TRUE(run.designButton);
    EXPECT_TRUE(run.missingFields.isEmpty()) << run.missingFields.join(u'|').toStdString();
    EXPECT_TRUE(run.shownAfter.contains(reporttest::designedText())) << run.shownAfter.join(u'|').toStdString();
    // Every scripted answer was used, so no dialog was left waiting.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    reporttest::expectDesignedWithBackup(path, before);
}
