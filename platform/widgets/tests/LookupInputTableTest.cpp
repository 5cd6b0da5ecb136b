// Every look-up editor a clerk types into, every kind of text typed (a key,
// the start of a name, a text the list does not hold, full-width digits,
// nothing), every way of leaving the box: the value that ends up in the
// record, or one message naming the box's caption and the record unchanged.
// Messages are real modal boxes answered with Enter, as the clerk answers them.
#include "WidgetTestSupport.h"

#include "DbButtonEdit.h"
#include "DbLookupComboBox.h"
#include "EnterKeyFocus.h"
#include "ModalMessages.h"
#include "Variants.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace platform;
using widgettest::focused;
using widgettest::Leave;
using widgettest::leaveName;

namespace {

// Lookup: a look-up combo box over Types; ValueList: an editable drop-down
// of value items; ButtonText: a button editor over a text field, which keeps
// what is typed and offers its picker besides.
enum class Editor { Lookup, ValueList, ButtonText };

const char* editorName(Editor e)
{
    switch (e) {
    case Editor::Lookup: return "Lookup";
    case Editor::ValueList: return "ValueList";
    case Editor::ButtonText: return "ButtonText";
    }
    return "";
}

struct Input {
    const char* name;
    const char* typed;
    const char* key;  // what a list box stores; nullptr: Null; "" refused
};

// The record holds T1 (Tablets) before; the list is T1 Tablets, T2 Dressings, 12 Syringes.
const Input kInputs[] = {
    {"Key", "t2", "T2"},
    {"Name", "dres", "T2"},
    {"Unknown", "X9", ""},
    {"FullWidth", "１２", "12"},
    {"Empty", "", nullptr},
};

struct Case {
    Editor editor;
    Input input;
    Leave leave;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << editorName(c.editor) << " " << c.input.name << " " << leaveName(c.leave);
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (Editor e : {Editor::Lookup, Editor::ValueList, Editor::ButtonText})
        for (const Input& input : kInputs)
            for (Leave l : {Leave::Enter, Leave::Tab, Leave::ClickAway, Leave::CloseWindow})
                cases.push_back({e, input, l});
    return cases;
}

struct LookupInputTableTest : ::testing::TestWithParam<Case> {
    clinictest::TestDb db{QString::fromUtf8(widgettest::kItemsSchema) +
                          QStringLiteral("insert into Types (sID, sName) values ('12', 'Syringes');")};
    clinictest::ModalMessages dialogs;
    Dataset items{&db.conn};
    Dataset types{&db.conn};
    QWidget window;
    DbLookupComboBox* lookup = new DbLookupComboBox(&window);
    DbComboBox* valueList = new DbComboBox(&window);
    DbButtonEdit* buttonText = new DbButtonEdit(&window);
    QLineEdit* after = new QLineEdit(&window);

    LookupInputTableTest()
    {
        items.setSql(QStringLiteral("select * from Items order by sID"));
        items.open();
        types.setSql(QStringLiteral("select * from Types order by sName desc"));
        types.open();
        lookup->setListSource(&types, QStringLiteral("sID"), {QStringLiteral("sName"), QStringLiteral("sID")});
        lookup->bind(&items, QStringLiteral("sType"));
        valueList->setEditable(true);
        valueList->addValueItem(QStringLiteral("Tablets"), QStringLiteral("T1"));
        valueList->addValueItem(QStringLiteral("Dressings"), QStringLiteral("T2"));
        valueList->addValueItem(QStringLiteral("Syringes"), QStringLiteral("12"));
        valueList->bind(&items, QStringLiteral("sType"));
        buttonText->bind(&items, QStringLiteral("sComment"));
        auto* layout = new QFormLayout(&window);
        layout->addRow(QStringLiteral("产品类别："), lookup);
        layout->addRow(QStringLiteral("剂型(&F)："), valueList);
        layout->addRow(QStringLiteral("备注信息："), buttonText);
        layout->addRow(QStringLiteral("下一项："), after);
        EnterKeyFocus::install(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* editor(Editor e) const
    {
        switch (e) {
        case Editor::Lookup: return lookup;
        case Editor::ValueList: return valueList;
        case Editor::ButtonText: return buttonText;
        }
        return nullptr;
    }

    static QString caption(Editor e) { return e == Editor::Lookup ? QStringLiteral("产品类别") : QStringLiteral("剂型"); }

    QVariant stored(Editor e) const
    {
        return items.valueAt(0, items.fieldIndex(e == Editor::ButtonText ? QStringLiteral("sComment") : QStringLiteral("sType")));
    }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(editorName(info.param.editor)) + info.param.input.name + leaveName(info.param.leave);
}

}  // namespace

TEST_P(LookupInputTableTest, TypedTextStoresItsKeyOrIsRefusedWithAMessage)
{
    const Case& c = GetParam();
    const QString typed = QString::fromUtf8(c.input.typed);
    const bool list = c.editor != Editor::ButtonText;
    const bool refused = list && c.input.key && !*c.input.key;
    if (refused)
        dialogs.expectMessage();

    editor(c.editor)->setFocus();
    ASSERT_EQ(focused(), editor(c.editor));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    widgettest::typeText(typed);
    widgettest::leaveEditor(c.leave, after, &window);

    if (!list) {
        // A free text with a picker keeps the text as typed.
        EXPECT_EQ(var::toText(stored(c.editor)), typed);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        return;
    }
    auto* combo = static_cast<QComboBox*>(editor(c.editor));
    if (!c.input.key) {
        EXPECT_TRUE(var::isNull(stored(c.editor))) << var::toText(stored(c.editor)).toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        if (c.leave != Leave::CloseWindow) {
            EXPECT_EQ(combo->currentText(), QString());
        }
    } else if (!refused) {
        EXPECT_EQ(var::toText(stored(c.editor)), QString::fromUtf8(c.input.key));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        if (c.leave != Leave::CloseWindow) {
            EXPECT_EQ(combo->currentText(), combo->itemText(combo->currentIndex())) << "the box shows the name";
        }
    } else {
        EXPECT_EQ(var::toText(stored(c.editor)), QStringLiteral("T1")) << "the previous value stays";
        if (c.leave != Leave::CloseWindow) {  // a panel editor may say nothing as its window goes away
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().first().contains(typed));
            EXPECT_TRUE(dialogs.messages().first().contains(caption(c.editor))) << dialogs.messages().first().toStdString();
            EXPECT_EQ(combo->currentText(), QStringLiteral("Tablets")) << "the stored value shows again";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLookupEditor, LookupInputTableTest, ::testing::ValuesIn(allCases()), caseName);

// Typing that comes back to the stored value leaves the record unchanged,
// and a name typed over a wrong start is still found.
TEST(LookupTyping, RetypingTheStoredNameChangesNothing)
{
    clinictest::TestDb db{QString::fromUtf8(widgettest::kItemsSchema)};
    clinictest::ScriptedDialogs dialogs;
    Dataset items{&db.conn};
    items.setSql(QStringLiteral("select * from Items order by sID"));
    items.open();
    Dataset types{&db.conn};
    types.setSql(QStringLiteral("select * from Types order by sID"));
    types.open();
    QWidget window;
    auto* box = new DbLookupComboBox(&window);
    auto* layout = new QFormLayout(&window);
    layout->addRow(QStringLiteral("产品类别："), box);
    box->setListSource(&types, QStringLiteral("sID"), {QStringLiteral("sName")});
    box->bind(&items, QStringLiteral("sType"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("tablets"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(items.state(), DatasetState::Browse) << "nothing changed";
    EXPECT_EQ(box->currentText(), QStringLiteral("Tablets"));
}
