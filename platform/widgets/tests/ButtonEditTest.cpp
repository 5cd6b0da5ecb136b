/*
 * Tests ButtonEdit and its data-bound subclass. One test checks that a button handler attaches
 * only once and fires for real, enabled buttons. Another checks the tag, the six user values and
 * the changed signal. The third binds a DbButtonEdit to the fixture's items dataset and follows a
 * value set in the button handler and by typing through to the stored record.
 */
#include "WidgetTestSupport.h"

#include "DbButtonEdit.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace platform;
using widgettest::WidgetTest;

TEST(ButtonEdit, AHandlerIsAttachedOnlyWhenNoneIsSet)
{
    ButtonEdit editor;
    QList<QString> calls;
    EXPECT_FALSE(editor.hasButtonHandler());
    EXPECT_FALSE(editor.setButtonHandler({}));  // nothing to attach
    EXPECT_TRUE(editor.setButtonHandler([&](ButtonEdit&, int index) { calls << QStringLiteral("first %1").arg(index); }));
    // The first handler stays, so every call below records "first".
    EXPECT_FALSE(editor.setButtonHandler([&](ButtonEdit&, int) { calls << QStringLiteral("second"); }));

    editor.buttonAction(0)->trigger();  // the ellipsis button inside the editor
    // The added button gets index 1, which is why the second recorded call is "first 1".
    const int extra = editor.addButton(QIcon());
    editor.clickButton(extra);
    // An index beyond the buttons makes no call.
    editor.clickButton(7);  // no such button
    EXPECT_EQ(calls, (QList<QString>{QStringLiteral("first 0"), QStringLiteral("first 1")}));

    // A disabled editor ignores clicks, so the count stays at two.
    editor.setEnabled(false);
    editor.clickButton(0);
    EXPECT_EQ(calls.size(), 2);
}

TEST(ButtonEdit, TagAndUserValuesAndChangeSignal)
{
    ButtonEdit editor;
    QSignalSpy changed(&editor, &ButtonEdit::changed);
    editor.setTag(3);
    EXPECT_EQ(editor.tag(), 3);
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(editor.userValue(n).isValid()) << n;  // Empty until set

    // values() gives write access, so a value assigned directly is returned by userValue(6).
    editor.values().vUserValue6 = QStringLiteral("Patient");
    editor.setUserValue(4, QString::number(editor.tag()));
    editor.setUserValue(9, 1);  // ignored
    EXPECT_EQ(editor.userValue(6).toString(), QStringLiteral("Patient"));
    EXPECT_EQ(editor.values().vUserValue4.toString(), QStringLiteral("3"));
    EXPECT_FALSE(editor.userValue(9).isValid());

    editor.setText(QStringLiteral("张三"));  // code setting the text fires it too
    QTest::keyClicks(&editor, QStringLiteral("x"));
    // Two signals: one from setText and one from the single typed key.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WidgetTest, DataBoundButtonEditorShowsAndWritesItsField)
{
    DbButtonEdit editor;
    // Binding shows the current record's sName, which is "Aspirin" in the fixture.
    editor.bind(&items, QStringLiteral("sName"));
    editor.setButtonHandler([this](ButtonEdit& e, int) {
        items.edit();
        items.setValue(QStringLiteral("sName"), QStringLiteral("Picked"));
        e.values().vUserValue1 = QStringLiteral("K1");
    });
    EXPECT_EQ(editor.text(), QStringLiteral("Aspirin"));
    // The handler puts the dataset into edit mode and changes the field, and the editor follows
    // the field's new value.
    editor.clickButton();
    EXPECT_EQ(editor.text(), QStringLiteral("Picked"));
    EXPECT_EQ(editor.values().vUserValue1.toString(), QStringLiteral("K1"));
    QTest::keyClicks(&editor, QStringLiteral("!"));
    // Posting writes the typed "Picked!" into the record keyed "00001".
    items.post();
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("00001")).toString(), QStringLiteral("Picked!"));
}
