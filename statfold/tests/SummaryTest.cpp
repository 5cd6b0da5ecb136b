// Period summaries: the table functions on the embedded engine and the
// summary dialog that prints them.
#include "DateTypingTable.h"
#include "StatfoldFixture.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "Report.h"
#include "StatDialect.h"
#include "TFrm_Else.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace stattest;
using clinictest::child;

namespace {

/// A ward row's cells from column 2 (nV1 first), only the ones given.
QStringList wardCells(const std::map<int, const char*>& byColumn)
{
    QStringList cells;
    // Columns 2 to 50 give 49 cells, so column c sits at index c-2 and addReport stores it as
    // nV(c-1); for example, column 9 becomes nV8.
    for (int c = 2; c <= 50; ++c)
        cells << (byColumn.count(c) ? QString::fromLatin1(byColumn.at(c)) : QString());
    return cells;
}

struct SummaryTest : StatfoldTest {
    // Two in-range ward reports of type 00001 for section 00001, plus one after the range and one
    // of type 00002. The summaries must leave the last two out.
    void addJanuaryAndFebruary()
    {
        addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                  {{QStringLiteral("00001"), wardCells({{2, "10"}, {3, "10"}, {4, "5"}, {15, "6"}, {9, "20"}, {10, "5"},
                                                       {11, "0"}, {12, "1"}, {13, "2"}, {16, "280"}, {17, "310"},
                                                       {18, "200"}, {31, "3"}, {32, "2"}})}});
        // The end day counts whatever the report's time.
        addReport(QStringLiteral("00000002"), QStringLiteral("00001"), QDate(2024, 2, 29), 29,
                  {{QStringLiteral("00001"), wardCells({{2, "12"}, {3, "12"}, {4, "6"}, {15, "4"}, {9, "18"}, {10, "6"},
                                                       {11, "1"}, {12, "0"}, {13, "1"}, {16, "300"}, {17, "348"},
                                                       {18, "190"}, {31, "1"}, {32, "1"}})}});
        // Gives the February report an afternoon time, while dEnd below is midnight of the same
        // day.
        db().exec(QStringLiteral("Update QBill Set dDate='2024-02-29 17:30:00' Where sID='00000002'"));
        // Outside the range, and of the other type.
        addReport(QStringLiteral("00000003"), QStringLiteral("00001"), QDate(2024, 3, 1), 31,
                  {{QStringLiteral("00001"), wardCells({{9, "500"}})}});
        addReport(QStringLiteral("00000004"), QStringLiteral("00002"), QDate(2024, 1, 31), 0,
                  {{QStringLiteral("00001"), wardCells({{9, "700"}})}});
    }
};

}  // namespace

TEST_F(SummaryTest, WardSummaryOfTwoMonths)
{
    addJanuaryAndFebruary();
    QSqlQuery q = db().exec(QStringLiteral("Select * From ListSumZhuYuan(:dBegin, :dEnd, :sUseage)"),
                            {{QStringLiteral("dBegin"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                             {QStringLiteral("dEnd"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
                             {QStringLiteral("sUseage"), QStringLiteral("00001")}});
    ASSERT_TRUE(q.next());
    // Maps a report column to its field in the same way as wardCells: column c reads nV(c-1).
    auto column = [&](int c) { return q.value(q.record().indexOf(QStringLiteral("nV%1").arg(c - 1))).toDouble(); };
    // Only the two in-range reports count: 31 + 29 = 60. The March report's 31 days are left out.
    EXPECT_EQ(q.value(q.record().indexOf(QStringLiteral("nDay"))).toDouble(), 60);
    // Column 17 is summed (310 + 348 = 658) and so is column 9 (20 + 18 = 38). Columns 2 and 15
    // take February's values (12, 4), and column 4 takes January's (5). Column 19 matches 658 / 60
    // = 10.966…, rounded to 10.97.
    const std::pair<int, double> expected[] = {{2, 12},      {4, 5},       {15, 4},      {8, 51},     {7, 54},
                                               {17, 658},    {19, 10.97},  {20, 52.87},  {21, 7.22},  {22, 96.08},
                                               {23, 88.15},  {24, 4.92},   {33, 75},     {9, 38}};
    for (const auto& [c, value] : expected)
        EXPECT_DOUBLE_EQ(column(c), value) << "column " << c;
    // Both reports have only section 00001, so the result holds a single row.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(statfold::PeriodText(QDate(2024, 1, 1), QDate(2024, 2, 29)), QStringLiteral("2024年01月至2024年02月"));
}

TEST_F(SummaryTest, OutpatientSummaryTakesStaffFromTheLatestMonth)
{
    // Twenty empty cells; index i is column i+2 and is stored as nV(i+1), so index 3 becomes nV4
    // and index 16 becomes nV17.
    QStringList jan(20), feb(20);
    jan[3] = QStringLiteral("10");  // c5
    jan[16] = QStringLiteral("2");  // c18 doctors
    feb[3] = QStringLiteral("14");
    feb[16] = QStringLiteral("3");
    addReport(QStringLiteral("00000001"), QStringLiteral("00002"), QDate(2024, 1, 15), 0, {{QStringLiteral("00005"), jan}});
    addReport(QStringLiteral("00000002"), QStringLiteral("00002"), QDate(2024, 2, 15), 0, {{QStringLiteral("00005"), feb}});
    // nV1, nV2, nV17 and nV19 are columns 2, 3, 18 and 20. The range runs to 31 March, past both
    // mid-month reports.
    QSqlQuery q = db().exec(QStringLiteral("Select nV1, nV2, nV17, nV19 From ListSum(:dBegin, :dEnd, :sUseage)"),
                            {{QStringLiteral("dBegin"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                             {QStringLiteral("dEnd"), QDateTime(QDate(2024, 3, 31), QTime(0, 0))},
                             {QStringLiteral("sUseage"), QStringLiteral("00002")}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toDouble(), 24);    // c3 = c5 summed
    EXPECT_EQ(q.value(0).toDouble(), 24);    // c2
    EXPECT_EQ(q.value(2).toDouble(), 3);     // doctors of February
    EXPECT_EQ(q.value(3).toDouble(), 1.33);  // 24 / 3 / 6
}

TEST_F(SummaryTest, DialogPrintsOnlyAPickedTypeWithAFunction)
{
    addJanuaryAndFebruary();
    // Held in a QPointer so that the final delete does nothing if the dialog is already gone.
    QPointer<statfold::TFrm_Else> dialog = new statfold::TFrm_Else;
    dialog->show();
    dialog->FormActivate();
    auto* type = child<platform::ButtonEdit>(*dialog, QStringLiteral("Cbx_Type"));
    EXPECT_TRUE(type->isReadOnly());
    // The default start date is 90 days before today.
    EXPECT_EQ(child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_Begin"))->date(), QDate::currentDate().addDays(-90));

    // No type has been picked yet, so this print is expected to show one message.
    dialogs.expectMessage();
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Btn_Print")), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请选择报表名称！")});

    // Queues a choice of that entry for the list that the type box's button opens.
    dialogs.pick(QStringLiteral("住院工作月统计表"));
    type->clickButton(0);
    EXPECT_EQ(type->text(), QStringLiteral("住院工作月统计表"));
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_Begin"))->setDate(QDate(2024, 1, 1));
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_End"))->setDate(QDate(2024, 2, 29));
    // A reversed range: said, nothing printed.
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_Begin"))->setDate(QDate(2026, 9, 1));
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_End"))->setDate(QDate(2026, 1, 31));
    // clearLog drops earlier messages, so the next comparison sees only this print's messages.
    dialogs.clearLog();
    dialogs.expectMessage();
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Btn_Print")), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("起始日期2026年09月01日晚于结束日期2026年01月31日，请改正日期范围。")});

    // The period typed as a clerk types it, full-width digits and any separator.
    auto* begin = child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_Begin"));
    auto* end = child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_End"));
    // Simulated keys reach the date boxes only while the dialog is the active window.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Clicking the box's inner line edit gives the begin box focus for the Delete key.
    QTest::mouseClick(begin->findChild<QLineEdit*>(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);  // a box left empty is named
    dialogs.clearLog();
    dialogs.expectMessage();
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Btn_Print")), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请输入“日期从”的日期。")});
    // After the empty-box message, focus is back on the begin box, so the typed date goes there.
    ASSERT_EQ(QApplication::focusWidget(), begin);
    datetyping::typeKeys(QApplication::focusWidget(), QStringLiteral("２０２４／０１／０１"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), end);
    datetyping::typeKeys(QApplication::focusWidget(), QStringLiteral("20240229"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(begin->date(), QDate(2024, 1, 1));
    EXPECT_EQ(end->date(), QDate(2024, 2, 29));
    // The valid range now opens the preview, and expectPreview answers it; no queued answer may be
    // left afterwards.
    dialogs.expectPreview();
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Btn_Print")), Qt::LeftButton);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    // The printed summary agrees with the direct query: one row with nDay 60.
    EXPECT_EQ(dialog->summary()->recordCount(), 1);
    EXPECT_EQ(dialog->summary()->value(QStringLiteral("nDay")).toDouble(), 60);
    // The heading answers the template's variables, Chinese names too.
    const QString heading = dialog->report()->document().texts(0).join(u'|');
    EXPECT_TRUE(heading.contains(QStringLiteral("起止日期：2024年01月至2024年02月"))) << heading.toStdString();
    EXPECT_TRUE(heading.contains(QStringLiteral("单位名称：") + child<QLineEdit>(*dialog, QStringLiteral("Txt_Company"))->text()))
        << heading.toStdString();
    EXPECT_TRUE(heading.contains(QStringLiteral("制表人：") + child<QLineEdit>(*dialog, QStringLiteral("Txt_sName"))->text()))
        << heading.toStdString();
    delete dialog.data();
}

TEST_F(SummaryTest, TableFunctionsReachEitherEngine)
{
    addJanuaryAndFebruary();
    // The functions come with every connection the data layer opens,
    // whichever engine then runs it.
    for (const auto choice : {platform::Connection::EngineChoice::Automatic, platform::Connection::EngineChoice::QtSql}) {
        // Each engine choice gets a fresh connection on the main database's base path and
        // connection string.
        platform::Connection conn;
        conn.setEngineChoice(choice);
        conn.setBasePath(db().basePath());
        conn.setConnectionString(db().connectionString());
        conn.open();
        // The scalar is the first column of the first row. Section 00001 there shows that the
        // function ran on this engine and found the reports.
        EXPECT_EQ(conn.scalar(statfold::dialect::periodSummary(conn.dialect(), QStringLiteral("ListSumZhuYuan")),
                              {{QStringLiteral("dBegin"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                               {QStringLiteral("dEnd"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
                               {QStringLiteral("sUseage"), QStringLiteral("00001")}})
                      .toString(),
                  QStringLiteral("00001"))
            << int(choice);
    }
}

TEST(StatDialect, EachEngineGetsItsOwnForm)
{
    using platform::Dialect;
    namespace dialect = statfold::dialect;
    // T-SQL calls a stored procedure, while SQLite deletes the rows directly.
    EXPECT_EQ(dialect::delQListRec(Dialect::TSql), QStringLiteral("Exec DelQListRec :sID"));
    EXPECT_EQ(dialect::delQListRec(Dialect::SQLite), QStringLiteral("Delete From QList Where sID=:sID"));
    EXPECT_EQ(dialect::periodSummary(Dialect::TSql, QStringLiteral("ListSum")),
              QStringLiteral("Select * From dbo.ListSum(:dBegin, :dEnd, :sUseage)"));
    EXPECT_EQ(dialect::periodSummary(Dialect::SQLite, QStringLiteral("ListSumZhuYuan")),
              QStringLiteral("Select * From ListSumZhuYuan(:dBegin, :dEnd, :sUseage)"));
    // A name that is not a plain identifier raises DbError instead of being placed into the SQL.
    EXPECT_THROW(dialect::periodSummary(Dialect::SQLite, QStringLiteral("x;drop table QBill")), platform::DbError);
}
