// The region and level lists: key sequences, the delete question, keys
// other rows refer to, and the list kinds read in any case.
#include "CaseFixture.h"

#include "TFrm_CheckLevel.h"
#include "TFrm_DiShi.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_StateLevel.h"
#include "TFrm_XianQu.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbNavigator.h"

#include "TypedKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace carewick::test {
namespace {

class ListsTest : public CaseTest {
protected:
    // The key edit holds the key the window proposes for the new record right after Insert, so
    // this returns that proposal, or an empty text.
    QString insertKey(TFrm_CaseList* w)
    {
        w->navigator()->click(platform::NavButton::Insert);
        return part<QLineEdit>(w, "edt_sID")->text();
    }
    // Typing goes through typeInto so the name edit gets editingFinished before Post is clicked.
    void postWithName(TFrm_CaseList* w, const QString& name)
    {
        typeInto(part<QLineEdit>(w, "edt_sName"), name);
        w->navigator()->click(platform::NavButton::Post);
    }
};

// Rows of kind ILL already hold 00003 and the hand-written key 2008A1. The check-level window
// still proposes 00004, so the sequence runs across kinds and that key does not move it. The
// posted row is stored with kind CHECK.
TEST_F(ListsTest, TheThreeLevelListsShareOneKeySequence)
{
    addBaseInfo(QStringLiteral("00003"), QStringLiteral("病"), QStringLiteral("ILL"));
    addBaseInfo(QStringLiteral("2008A1"), QStringLiteral("手写"), QStringLiteral("ILL"));
    auto* w = open<TFrm_CheckLevel>();
    EXPECT_EQ(insertKey(w), QStringLiteral("00004"));
    postWithName(w, QStringLiteral("一级"));
    EXPECT_EQ(scalar(QStringLiteral("select sUseage from BaseInfo where sID='00004'")).toString(),
              QStringLiteral("CHECK"));
}

TEST_F(ListsTest, CountiesAreNumberedAcrossCitiesAndBelongToTheSelectedOne)
{
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '东州市'), ('02', '西陵市')"));
    auto* w = open<TFrm_XianQu>();
    // With city 01 selected the first county key is 00001. After next() moves to city 02 the key
    // is 00002, so numbering does not restart per city.
    EXPECT_EQ(insertKey(w), QStringLiteral("00001"));
    postWithName(w, QStringLiteral("东州区"));
    w->Qry_Mast->next();
    EXPECT_EQ(insertKey(w), QStringLiteral("00002"));
    postWithName(w, QStringLiteral("西陵区"));
    EXPECT_EQ(scalar(QStringLiteral("select sParent from XianQu where sID='00001'")).toString(), QStringLiteral("01"));
    EXPECT_EQ(scalar(QStringLiteral("select sParent from XianQu where sID='00002'")).toString(), QStringLiteral("02"));
    // Only the county of the selected city 02 is in the query, although two were posted.
    EXPECT_EQ(w->query()->recordCount(), 1) << "the county list follows the selected city";
}

TEST_F(ListsTest, ACityIsNeverPostedWithoutAKey)
{
    auto* w = open<TFrm_DiShi>();
    // Cities get no proposed key, so the key edit is empty.
    EXPECT_EQ(insertKey(w), QString());
    // The message is queued before posting, because posting with an empty key shows one and
    // nothing is written.
    dialogs.expectMessage();
    postWithName(w, QStringLiteral("无号市"));
    EXPECT_EQ(count(QStringLiteral("DiShi")), 0);
    QTest::keyClicks(part<QLineEdit>(w, "edt_sID"), QStringLiteral("0101"));
    w->navigator()->click(platform::NavButton::Post);
    EXPECT_EQ(count(QStringLiteral("DiShi")), 1);
}

// The navigator's 提交 posts what the clerk sees: a name still being typed
// in its cell goes into the record first, as Enter would put it there.
TEST_F(ListsTest, PostCommitsTheCellStillBeingTyped)
{
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '东州市')"));
    auto* w = open<TFrm_DiShi>();
    auto* grid = part<platform::DataGrid>(w, "grd_Main");
    const int name = grid->columnOfField(QStringLiteral("sName"));
    ASSERT_GE(name, 0);
    // The window must be active for key clicks sent to the focus widget to reach the grid.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto typeName = [&](const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, name));
        // A printable key on the focused cell opens its editor; the Z is then selected and typed
        // over.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));  // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "the name cell opens its editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        clinictest::typeKeys(editor, text);
    };
    typeName(QStringLiteral("东州"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Return commits the first name, so the record is in edit state while the second name is left
    // uncommitted in the open editor when 提交 is clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // committed: the record is being edited
    typeName(QStringLiteral("北州市"));
    QTest::mouseClick(part<QWidget>(w, "nbPost"), Qt::LeftButton);
    // All messages are joined into the failure text so any unexpected one shows up.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select sName from DiShi where sID='01'")).toString(), QStringLiteral("北州市"));
}

TEST_F(ListsTest, DeleteAsksAndRefusesKeysInUse)
{
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '东州市')"));
    addCounty(QStringLiteral("00001"), QStringLiteral("东州区"), QStringLiteral("01"));
    auto* cities = open<TFrm_DiShi>();
    // No is answered first. The question's default button must also be No, so pressing Enter
    // cannot delete.
    dialogs.answerMessage(platform::DialogButton::No);
    cities->navigator()->click(platform::NavButton::Delete);
    EXPECT_EQ(count(QStringLiteral("DiShi")), 1) << "No keeps the row";
    EXPECT_EQ(dialogs.shown().back().defaultButton, platform::DialogButton::No) << "Enter deletes nothing";

    dialogs.answerMessage(platform::DialogButton::Yes);
    // After Yes, a refusal message is expected, since the city still has county 00001.
    dialogs.expectMessage();
    cities->navigator()->click(platform::NavButton::Delete);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("县区")));
    EXPECT_EQ(count(QStringLiteral("DiShi")), 1) << "a city with counties stays";

    // The fourth argument is the patient's sCity, given the county key 00001, so this patient
    // makes the county undeletable.
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QStringLiteral("00001"));
    auto* counties = open<TFrm_XianQu>();
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.expectMessage();
    counties->navigator()->click(platform::NavButton::Delete);
    EXPECT_EQ(count(QStringLiteral("XianQu")), 1) << "a county with patients stays";
}

TEST_F(ListsTest, KindsWrittenUpperCaseAreFoundInAnyCase)
{
    auto* w = open<TFrm_StateLevel>();
    // The proposed key is not checked here; only the stored kind and the later lookups matter.
    insertKey(w);
    postWithName(w, QStringLiteral("稳定"));
    EXPECT_EQ(scalar(QStringLiteral("select sUseage from BaseInfo")).toString(), QStringLiteral("STATE"));
    auto* again = open<TFrm_StateLevel>();
    // A second window on the same list finds the row, so the kind match ignores case.
    EXPECT_EQ(again->query()->recordCount(), 1) << "\"state\" finds \"STATE\"";
    auto* query = open<TFrm_QryCanJi>();
    // The query window's state combo holds two entries, with the posted level second.
    ASSERT_EQ(query->cb_sState->count(), 2);
    EXPECT_EQ(query->cb_sState->itemText(1), QStringLiteral("稳定"));
}

}  // namespace
}  // namespace carewick::test
