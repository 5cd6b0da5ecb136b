// The query conditions' optional dates follow the suite's typing rules: the
// table of typed dates, and the report query dialog taking a typed period.
#include "DateTypingTable.h"
#include "StatfoldFixture.h"

#include "NamedChild.h"
#include "OptionalDateEdit.h"
#include "TFrm_PreLookUp.h"

#include <QPushButton>

using clinictest::child;
using statfold::OptionalDateEdit;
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
