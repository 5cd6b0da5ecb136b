// The query conditions' optional dates follow the suite's typing rules: the
// table of typed dates, and the report query dialog taking a typed period.
#include "DateTypingTable.h"
#include "StatfoldFixture.h"

#include "NamedChild.h"
#include "DbDateEdit.h"
#include "OptionalDateEdit.h"
#include "TFrm_InOne.h"
#include "TFrm_PreLookUp.h"

#include <QPushButton>

using clinictest::child;
using statfold::OptionalDateEdit;
using stattest::EntryTest;
using stattest::StatfoldTest;

TEST(OptionalDateEdit, TakesTypedDatesAndRefusesImpossibleOnes)
{
    clinictest::ScriptedDialogs dialogs;
    datetyping::runTable(dialogs, [](QWidget& window, const std::optional<QDate>& start) {
        auto* editor = new OptionalDateEdit(&window);
        if (start)
            editor->setDate(*start);
        return datetyping::Editor{editor, [editor] {
                                      const QDateTime value = editor->dateTimeOrNone();
                                      return value.isValid() ? std::optional<QDate>(value.date()) : std::nullopt;
                                  }};
    });
}

TEST_F(StatfoldTest, QueryConditionsTakeTypedDatesAndStepFromToday)
{
    QPointer<statfold::TFrm_PreLookUp> dialog = new statfold::TFrm_PreLookUp;
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* begin = child<OptionalDateEdit>(*dialog, QStringLiteral("Dat_Begin"));
    auto* end = child<OptionalDateEdit>(*dialog, QStringLiteral("Dat_End"));
    ASSERT_FALSE(begin->hasDate());

    begin->setFocus();
    datetyping::typeKeys(QApplication::focusWidget(), QStringLiteral("２０２５－０７－２０"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), end);  // Tab leaves a date box, empty or not
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // an empty date steps from today
    EXPECT_EQ(end->date(), QDate::currentDate());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_FALSE(end->hasDate());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), end);

    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Rbtn_Ok")), Qt::LeftButton);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->ResultFilter.dBegin, QDateTime(QDate(2025, 7, 20), QTime(0, 0)));
    EXPECT_FALSE(dialog->ResultFilter.dEnd.isValid());
    delete dialog.data();
}

// The report date of a new monthly report takes the dates a clerk types,
// from the starts a clerk uses; a refusal keeps the focus and the date held;
// the last date taken is saved.
TEST_F(EntryTest, ReportDateTakesTypedDatesAndSavesTheLast)
{
    auto* window = open<statfold::TFrm_InOne>("00001");
    click(window, "Tbtn_New");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* date = child<platform::DbDateEdit>(*window, QStringLiteral("Dat_Date"));
    QDate taken = window->reports()->value(QStringLiteral("dDate")).toDate();
    for (const datetyping::Row& row : datetyping::programRows()) {
        SCOPED_TRACE(QStringLiteral("%1 after %2").arg(row.input.keys, QString::fromLatin1(datetyping::startName(row.start)))
                         .toStdString());
        datetyping::clickInto(*date);
        ASSERT_EQ(QApplication::focusWidget(), date);
        datetyping::typeDate(dialogs, *date, row);
        if (row.input.date)
            taken = *row.input.date;
        EXPECT_EQ(window->reports()->value(QStringLiteral("dDate")).toDate(), taken);
    }
    dialogs.clearLog();
    typeDay(window, QStringLiteral("30"));
    click(window, "Tbtn_Save");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("Select dDate From QBill Where sID='00000001'")).toDateTime().date(), taken);
    closeWithoutQuestion(window);
}
