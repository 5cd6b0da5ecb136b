#include "WidgetTestSupport.h"

#include "DbCheckBox.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DbLineEdit.h"
#include "DbLookupComboBox.h"
#include "DbMemo.h"
#include "Variants.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTest>

using namespace platform;
using widgettest::WidgetTest;

namespace {

struct EditorsTest : WidgetTest {
    Dataset types{&db.conn};
    DbLineEdit name;
    DbMemo comment;
    DbDateEdit date;
    DbCheckBox enabled;
    DbComboBox type;
    DbLookupComboBox typeName;

    EditorsTest()
    {
        types.setSql(QStringLiteral("select * from Types order by sID"));
        types.open();
        name.bind(&items, QStringLiteral("sName"));
        comment.bind(&items, QStringLiteral("sComment"));
        date.bind(&items, QStringLiteral("dDate"));
        enabled.bind(&items, QStringLiteral("lEnable"));
        type.addValueItem(QStringLiteral("片剂"), QStringLiteral("T1"));
        type.addValueItem(QStringLiteral("敷料"), QStringLiteral("T2"));
        type.bind(&items, QStringLiteral("sType"));
        typeName.bind(&items, QStringLiteral("sType"));
        typeName.setListSource(&types, QStringLiteral("sID"), {QStringLiteral("sName"), QStringLiteral("sID")});
    }
};

}  // namespace

TEST_F(EditorsTest, EditorsShowTheCurrentRecordAndFollowIt)
{
    EXPECT_EQ(name.text(), QStringLiteral("Aspirin"));
    EXPECT_EQ(comment.toPlainText(), QStringLiteral("first"));
    EXPECT_EQ(date.date(), QDate(2024, 3, 1));
    EXPECT_EQ(enabled.checkState(), Qt::Checked);
    EXPECT_EQ(type.currentText(), QStringLiteral("片剂"));
    EXPECT_EQ(typeName.currentText(), QStringLiteral("Tablets"));

    items.next();  // Bandage: Null date and remark, logical false
    EXPECT_EQ(name.text(), QStringLiteral("Bandage"));
    EXPECT_EQ(comment.toPlainText(), QString());
    EXPECT_TRUE(date.isEmpty());
    EXPECT_EQ(date.text().trimmed(), QString());
    EXPECT_EQ(enabled.checkState(), Qt::Unchecked);
    EXPECT_EQ(typeName.currentText(), QStringLiteral("Dressings"));

    items.next();  // Cotton: a type no item holds, a Null logical
    EXPECT_EQ(type.currentIndex(), -1);
    EXPECT_EQ(typeName.currentIndex(), -1);
    EXPECT_EQ(enabled.checkState(), Qt::PartiallyChecked);

    items.requery();  // reloaded rows: the editors show the record again
    EXPECT_EQ(name.text(), QStringLiteral("Cotton"));
    items.close();
    EXPECT_EQ(name.text(), QString());
    EXPECT_TRUE(name.isReadOnly());
}

TEST_F(EditorsTest, TypingEditsTheRecordAndPostWritesIt)
{
    ASSERT_EQ(items.state(), DatasetState::Browse);
    QTest::keyClicks(&name, QStringLiteral("X"));
    EXPECT_EQ(items.state(), DatasetState::Edit);
    EXPECT_EQ(items.value(QStringLiteral("sName")).toString(), QStringLiteral("AspirinX"));
    QTest::keyClicks(&comment, QStringLiteral("!"));
    items.post();
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00001")).toString(), QStringLiteral("AspirinX"));
    EXPECT_EQ(stored(QStringLiteral("sComment"), QStringLiteral("00001")).toString(), QStringLiteral("!first"));
    EXPECT_EQ(name.text(), QStringLiteral("AspirinX"));
}

TEST_F(EditorsTest, CancelShowsTheStoredValueAgain)
{
    QTest::keyClicks(&name, QStringLiteral("zz"));
    items.cancel();
    EXPECT_EQ(name.text(), QStringLiteral("Aspirin"));
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00001")).toString(), QStringLiteral("Aspirin"));
}

TEST_F(EditorsTest, TextThatIsNoNumberIsRefusedWithAMessage)
{
    DbLineEdit price;
    price.bind(&items, QStringLiteral("nPrice"));
    EXPECT_EQ(price.text(), QStringLiteral("1234.5"));
    dialogs.answerMessage(DialogButton::Ok);
    price.selectAll();
    QTest::keyClicks(&price, QStringLiteral("abc"));
    QTest::keyClick(&price, Qt::Key_Return);  // leaving the editor reports the text
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("abc")));
    EXPECT_EQ(price.text(), QStringLiteral("1234.5"));
    EXPECT_EQ(items.value(QStringLiteral("nPrice")).toDouble(), 1234.5);

    price.selectAll();
    QTest::keyClicks(&price, QStringLiteral("12.25"));
    EXPECT_EQ(items.value(QStringLiteral("nPrice")).toDouble(), 12.25);
    price.selectAll();
    QTest::keyClick(&price, Qt::Key_Backspace);  // a cleared number field is Null
    EXPECT_TRUE(var::isNull(items.value(QStringLiteral("nPrice"))));
}

TEST_F(EditorsTest, DateEditorEmptiesToNullAndDropsTheTimeUnlessKept)
{
    // The stored 08:30 is not kept when the user picks another day.
    date.setDate(QDate(2024, 3, 5));
    EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    items.cancel();
    date.setTimeKept(true);
    date.setDate(QDate(2024, 3, 6));
    EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 30)));

    // Delete over the whole text empties the editor and the field.
    date.selectAll();
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_TRUE(date.isEmpty());
    EXPECT_TRUE(var::isNull(items.value(QStringLiteral("dDate"))));
    items.post();
    EXPECT_TRUE(var::isNull(stored(QStringLiteral("dDate"), QStringLiteral("00001"))));

    // Stepping in an empty editor starts from today.
    date.stepBy(1);
    EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime().date(), QDate::currentDate());
}

TEST_F(EditorsTest, CheckBoxClickGivesADefiniteValue)
{
    items.last();
    ASSERT_EQ(enabled.checkState(), Qt::PartiallyChecked);
    enabled.click();
    EXPECT_EQ(enabled.checkState(), Qt::Checked);
    EXPECT_EQ(items.state(), DatasetState::Edit);
    items.post();
    EXPECT_EQ(stored(QStringLiteral("lEnable"), QStringLiteral("00003")).toInt(), 1);
    enabled.click();
    items.post();
    EXPECT_EQ(stored(QStringLiteral("lEnable"), QStringLiteral("00003")).toInt(), 0);
}

TEST_F(EditorsTest, ComboBoxesWriteTheChosenValue)
{
    QTest::keyClick(&type, Qt::Key_Down);
    EXPECT_EQ(items.value(QStringLiteral("sType")).toString(), QStringLiteral("T2"));
    EXPECT_EQ(typeName.currentText(), QStringLiteral("Dressings"));  // bound to the same field
    QTest::keyClick(&typeName, Qt::Key_Up);
    EXPECT_EQ(items.value(QStringLiteral("sType")).toString(), QStringLiteral("T1"));
    items.post();
    EXPECT_EQ(stored(QStringLiteral("sType"), QStringLiteral("00001")).toString(), QStringLiteral("T1"));
}

TEST_F(EditorsTest, LookupListFollowsItsSource)
{
    ASSERT_EQ(typeName.count(), 2);
    items.last();  // type T9 is not in the list yet
    EXPECT_EQ(typeName.currentIndex(), -1);
    types.append();
    types.setValue(QStringLiteral("sID"), QStringLiteral("T9"));
    types.setValue(QStringLiteral("sName"), QStringLiteral("Swabs"));
    types.post();
    EXPECT_EQ(typeName.count(), 3);
    EXPECT_EQ(typeName.currentText(), QStringLiteral("Swabs"));
}

TEST_F(EditorsTest, FieldsThatCannotChangeGiveReadOnlyEditors)
{
    DbLineEdit key;
    DbLineEdit counter;
    items.field(items.fieldIndex(QStringLiteral("sID"))).readOnly = true;
    key.bind(&items, QStringLiteral("sID"));
    counter.bind(&items, QStringLiteral("nID"));  // auto-increment: the database assigns it
    EXPECT_TRUE(key.isReadOnly());
    EXPECT_TRUE(counter.isReadOnly());
    EXPECT_FALSE(name.isReadOnly());

    DbLineEdit missing;
    missing.bind(&items, QStringLiteral("NoSuchField"));
    EXPECT_TRUE(missing.isReadOnly());
    EXPECT_EQ(missing.text(), QString());
}

TEST_F(EditorsTest, DigitsTypedAfterAClickReplaceTheClickedSection)
{
    date.show();
    auto* text = date.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // Click onto the day of "2024-03-01", then onto the month.
    const auto at = [&](int characters) {
        int x = 0;
        while (x < text->width() && text->cursorPositionAt(QPoint(x, text->height() / 2)) < characters)
            ++x;
        return QPoint(x, text->height() / 2);
    };
    text->setCursorPosition(0);
    QTest::mouseClick(text, Qt::LeftButton, {}, at(9));
    QTest::keyClicks(&date, QStringLiteral("20"));
    EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime().date(), QDate(2024, 3, 20));
    QTest::mouseClick(text, Qt::LeftButton, {}, at(6));
    QTest::keyClicks(&date, QStringLiteral("11"));
    EXPECT_EQ(items.value(QStringLiteral("dDate")).toDateTime().date(), QDate(2024, 11, 20));
}
