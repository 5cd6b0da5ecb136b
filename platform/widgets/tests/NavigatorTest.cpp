/*
 * Drives a DbNavigator bound to the fixture's Items dataset, checking how its buttons follow the
 * dataset and act on it. The fixture reads the ten standard buttons' enabled states into a string
 * of '1' and '0', so one table of steps can check each dataset state in turn. Later tests click
 * buttons and compare the dataset with the stored rows. They script the delete question through
 * the dialog service, replace it with a hook, add a custom button and hints, and check that a
 * refused post leaves the dataset inserting.
 */
#include "WidgetTestSupport.h"

#include "DbNavigator.h"
#include "Variants.h"

#include <QToolButton>

using namespace platform;
using widgettest::WidgetTest;

namespace {

struct NavigatorTest : WidgetTest {
    DbNavigator nav;
    // Binding here means every test starts with the navigator on the first of the three Items
    // rows, ordered by sID.
    NavigatorTest() { nav.setDataset(&items); }

    /// Enabled states of the ten buttons, first … refresh, as '1' and '0'.
    QString states() const
    {
        QString s;
        // Relies on NavButton values running from 0 to Refresh without gaps, giving one character
        // per standard button in enum order; on the first record this reads 0011111001.
        for (int i = 0; i <= int(NavButton::Refresh); ++i)
            s += nav.button(NavButton(i))->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Counts the table's rows rather than the dataset's, so a delete is checked against what was
    // actually stored.
    int rows() { return db.scalar(QStringLiteral("select count(*) from Items")).toInt(); }
};

}  // namespace

TEST_F(NavigatorTest, ButtonsFollowTheDatasetState)
{
    struct Step {
        const char* what;
        std::function<void(NavigatorTest&)> act;
        const char* expected;  // first prior next last insert delete edit post cancel refresh
    };
    // Steps run in order on one dataset, each starting from the state the previous one left. Only
    // the read-only step calls updateButtons itself; the others expect the navigator to follow the
    // dataset on its own.
    const Step steps[] = {
        {"first record", [](NavigatorTest&) {}, "0011111001"},
        {"middle record", [](NavigatorTest& t) { t.items.next(); }, "1111111001"},
        {"last record", [](NavigatorTest& t) { t.items.last(); }, "1100111001"},
        {"editing", [](NavigatorTest& t) { t.items.edit(); }, "1100000110"},
        {"inserting", [](NavigatorTest& t) { t.items.cancel(); t.items.insert(); }, "1111000110"},
        {"read-only", [](NavigatorTest& t) { t.items.cancel(); t.items.setReadOnly(true); t.nav.updateButtons(); },
         "1100000001"},
        {"empty", [](NavigatorTest& t) {
             t.items.setReadOnly(false);
             // A filter that rejects every row leaves the dataset open but empty, so only insert
             // and refresh stay enabled.
             t.items.setFilter([](const RecordView&) { return false; });
         }, "0000100001"},
        {"closed", [](NavigatorTest& t) { t.items.close(); }, "0000000000"},
    };
    for (const Step& step : steps) {
        step.act(*this);
        // The step's name is streamed into the failure so a mismatch says which state broke.
        EXPECT_EQ(states(), QString::fromLatin1(step.expected)) << step.what;
    }
}

TEST_F(NavigatorTest, ButtonsActOnTheDataset)
{
    auto* next = nav.findChild<QToolButton*>(QStringLiteral("nbNext"));
    ASSERT_NE(next, nullptr);
    next->click();
    // recNo counts from zero: one click on next from the first record gives 1, and last on three
    // rows gives 2.
    EXPECT_EQ(items.recNo(), 1);
    nav.click(NavButton::Last);
    EXPECT_EQ(items.recNo(), 2);
    // Last is disabled on the last record, so this click leaves recNo at 2 and Edit then works on
    // row 00003.
    nav.click(NavButton::Last);  // disabled there: nothing happens
    nav.click(NavButton::Edit);
    items.setValue(QStringLiteral("sName"), QStringLiteral("Lint"));
    nav.click(NavButton::Post);
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00003")).toString(), QStringLiteral("Lint"));
    nav.click(NavButton::Insert);
    EXPECT_EQ(items.state(), DatasetState::Insert);
    nav.click(NavButton::Cancel);
    EXPECT_EQ(items.recordCount(), 3);

    // Written straight through the connection, so the dataset only sees the row after Refresh,
    // which returns to the record it was on (00003), not to the first.
    db.conn.exec(QStringLiteral("insert into Items (sID, sName) values ('00004', 'Added')"));
    nav.click(NavButton::Refresh);
    EXPECT_EQ(items.recordCount(), 4);
    EXPECT_EQ(items.value(QStringLiteral("sID")).toString(), QStringLiteral("00003"));  // back on its record
}

TEST_F(NavigatorTest, DeleteAsksFirstByDefault)
{
    // The answer is planned before the click because the dialog service fails any dialog that
    // wasn't scripted.
    dialogs.answerMessage(DialogButton::No);
    nav.click(NavButton::Delete);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("删除不能恢复，请确认！"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认"));
    EXPECT_EQ(rows(), 3);

    dialogs.answerMessage(DialogButton::Yes);
    nav.click(NavButton::Delete);
    EXPECT_EQ(rows(), 2);
    // With 00001 deleted, the lookup by sID finds no row and gives null, and the dataset moves on
    // to 00002.
    EXPECT_TRUE(var::isNull(stored(QStringLiteral("sName"), QStringLiteral("00001"))));
    EXPECT_EQ(items.value(QStringLiteral("sID")).toString(), QStringLiteral("00002"));
}

TEST_F(NavigatorTest, AWindowMayReplaceTheDeleteQuestion)
{
    int asked = 0;
    // The hook replaces the question entirely: it gets the dataset and must delete the record
    // itself, so no dialog appears.
    nav.setDeleteHook([&asked](Dataset& ds) {
        ++asked;
        ds.remove();  // this window deletes lines at once
    });
    nav.click(NavButton::Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(NavigatorTest, CustomButtonsAndHints)
{
    int printed = 0;
    nav.addCustomButton(QStringLiteral("DBNavigator_MPrint"), QStringLiteral("打印"), [&printed] { ++printed; });
    nav.setHints({QStringLiteral("首"), QStringLiteral("上")});
    // A closed dataset disables every standard button (the closed step above reads all zeros), yet
    // the custom button still clicks.
    items.close();  // custom buttons are the window's: the dataset does not disable them
    auto* print = nav.findChild<QToolButton*>(QStringLiteral("DBNavigator_MPrint"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("打印"));
    print->click();
    EXPECT_EQ(printed, 1);
    // Hints go to the buttons in order, so the second hint becomes Prior's tooltip.
    EXPECT_EQ(nav.button(NavButton::Prior)->toolTip(), QStringLiteral("上"));

    nav.setVisibleButtons({NavButton::First, NavButton::Post});
    // isVisibleTo checks visibility relative to the navigator, which holds even though the
    // navigator itself is never shown.
    EXPECT_TRUE(nav.button(NavButton::First)->isVisibleTo(&nav));
    EXPECT_FALSE(nav.button(NavButton::Delete)->isVisibleTo(&nav));
}

TEST_F(NavigatorTest, AFailedPostIsShownAndTheRecordStaysAsTyped)
{
    nav.click(NavButton::Insert);
    // Key 00001 already exists and sID is unique in the schema, so the database refuses the post.
    items.setValue(QStringLiteral("sID"), QStringLiteral("00001"));  // the key is taken
    dialogs.answerMessage(DialogButton::Ok);
    nav.click(NavButton::Post);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(items.state(), DatasetState::Insert);
    EXPECT_EQ(rows(), 3);
    // Post stays enabled after the failure so the clerk can correct the key and post again.
    EXPECT_EQ(nav.button(NavButton::Post)->isEnabled(), true);
}
