// The business date and the stay dates of both bill windows take the dates a
// clerk types, from the starts a clerk uses; a refusal keeps the focus and
// the date stored, a date taken is saved.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "DateTypingTable.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include "DbDateEdit.h"

#include <QAction>

namespace {

// One date editor: which bill window holds it, its objectName, and the `CBill` column it saves to.
// The outpatient window is checked only for `dDate`.
struct DateBox {
    bool discharge;  // in the discharge bill window
    const char* editor;
    const char* field;
};

const DateBox kBoxes[] = {
    {false, "dtp_dDate", "dDate"},
    {true, "dtp_dDate", "dDate"},
    {true, "dtp_dBegin", "dBegin"},
    {true, "dtp_dEnd", "dEnd"},
};

// One bill of each kind is stored, so `stored()` finds its row by kind alone. The main window is
// shown and active because the typed keys need the editor to hold focus.
struct BillDatesTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        inst.addBill(QStringLiteral("XS_00001_0000000001"), billwright::kOutpatientBill, 99);
        inst.addBill(QStringLiteral("JS_00001_0000000001"), billwright::kDischargeBill, 99);
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    billwright::TFrm_Bill* openBill(bool discharge)
    {
        billwright::TFrm_Bill* w = discharge ? static_cast<billwright::TFrm_Bill*>(open<billwright::TFrm_PayBill>())
                                             : open<billwright::TFrm_CBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        return w;
    }

    // Reads the column from the only bill of that kind, keeping the date part.
    QDate stored(bool discharge, const char* field)
    {
        const QString kind = discharge ? billwright::kDischargeBill : billwright::kOutpatientBill;
        return inst.scalar(QStringLiteral("Select %1 From CBill Where sUseage=:k").arg(QString::fromLatin1(field)),
                           {{QStringLiteral("k"), kind}})
            .toDateTime()
            .date();
    }
};

}  // namespace

TEST_F(BillDatesTest, BillAndStayDatesTakeTypedDatesAndSaveThem)
{
    for (const DateBox& box : kBoxes) {
        for (const datetyping::Row& row : datetyping::programRows()) {
            SCOPED_TRACE(QStringLiteral("%1 of the %2 bill: %3 after %4")
                             .arg(QString::fromLatin1(box.editor),
                                  box.discharge ? QStringLiteral("discharge") : QStringLiteral("outpatient"),
                                  row.input.keys, QString::fromLatin1(datetyping::startName(row.start)))
                             .toStdString());
            // The stay's other end leaves room for every date typed.
            inst.exec(QStringLiteral("Update CBill Set dBegin=:b, dEnd=:e"),
                      {{QStringLiteral("b"), QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
                       {QStringLiteral("e"), QDateTime(QDate(2099, 12, 31), QTime(0, 0))}});
            billwright::TFrm_Bill* w = openBill(box.discharge);
            auto* date = w->findChild<platform::DbDateEdit*>(QString::fromLatin1(box.editor));
            ASSERT_NE(date, nullptr);
            // Read before typing: a row whose input gives no date must leave this value stored.
            const QDate before = stored(box.discharge, box.field);
            datetyping::clickInto(*date);
            // Typing only reaches the editor if clicking into it gave it focus.
            ASSERT_EQ(QApplication::focusWidget(), date);
            datetyping::typeDate(dialogs, *date, row);
            click(w, "cmd_Save");
            // A date taken must be saved; otherwise the date stored before must remain.
            EXPECT_EQ(stored(box.discharge, box.field), row.input.date ? *row.input.date : before);
            ASSERT_TRUE(closeWindow(w));
            // Stops at the first failure instead of running every remaining editor and typing row.
            if (HasFailure())
                return;
        }
    }
}
