// Every kind of editor the data windows type into, every kind of text a
// clerk types, every way of leaving the editor: the value that ends up in the
// record, or the message and nothing stored. Messages are real modal boxes
// answered with Enter, as the clerk answers them.
#include "WidgetTestSupport.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "DbLineEdit.h"
#include "DataAction.h"
#include "DbMemo.h"
#include "EnterKeyFocus.h"
#include "ModalMessages.h"
#include "TreeList.h"
#include "Variants.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace platform;

namespace {

enum class Editor { Text, Number, Memo, GridText, GridNumber, ListText, ListNumber };
// Save: a tool button that takes no focus posts the record, the editor still focused.
enum class Leave { Enter, Tab, ClickAway, CloseWindow, Save };

const char* editorName(Editor e)
{
    switch (e) {
    case Editor::Text: return "Text";
    case Editor::Number: return "Number";
    case Editor::Memo: return "Memo";
    case Editor::GridText: return "GridText";
    case Editor::GridNumber: return "GridNumber";
    case Editor::ListText: return "ListText";
    case Editor::ListNumber: return "ListNumber";
    }
    return "";
}

const char* leaveName(Leave l)
{
    switch (l) {
    case Leave::Enter: return "Enter";
    case Leave::Tab: return "Tab";
    case Leave::ClickAway: return "ClickAway";
    case Leave::CloseWindow: return "CloseWindow";
    case Leave::Save: return "Save";
    }
    return "";
}

bool isNumber(Editor e)
{
    return e == Editor::Number || e == Editor::GridNumber || e == Editor::ListNumber;
}

bool isCell(Editor e)
{
    return e == Editor::GridText || e == Editor::GridNumber || e == Editor::ListText || e == Editor::ListNumber;
}

struct Input {
    const char* name;
    const char* typed;
    std::optional<double> number;  // what a number editor stores; none: refused
    bool blank = false;            // a number editor stores Null
};

// What the text editors store is the text as typed.
const Input kInputs[] = {
    {"Valid", "12.5", 12.5},
    {"Invalid", "x", std::nullopt},
    {"FullWidth", "１２．５", 12.5},
    {"Negative", "-5", -5},
    {"Empty", "", std::nullopt, true},
    // Texts another parser reads as a number the clerk did not mean: refused.
    {"Separators", "1,234.75", std::nullopt},
    {"Infinity", "inf", std::nullopt},
    {"NotANumber", "nan", std::nullopt},
    {"Exponent", "1e2", std::nullopt},
    {"LargeExponent", "1e15", std::nullopt},
    // Texts whose start reads as a number: no start of them is ever stored.
    {"LetterInside", "1O5", std::nullopt},
    {"Unit", "36.8度", std::nullopt},
};

struct Case {
    Editor editor;
    Input input;
    Leave leave;
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (Editor e : {Editor::Text, Editor::Number, Editor::Memo, Editor::GridText, Editor::GridNumber,
                     Editor::ListText, Editor::ListNumber})
        for (const Input& input : kInputs)
            for (Leave l : {Leave::Enter, Leave::Tab, Leave::ClickAway, Leave::CloseWindow, Leave::Save})
                if (l != Leave::Save || !isCell(e))  // the grids commit their cells themselves
                    cases.push_back({e, input, l});
    return cases;
}

struct EditorInputTableTest : ::testing::TestWithParam<Case> {
    clinictest::TestDb db{QString::fromUtf8(widgettest::kItemsSchema)};
    clinictest::ModalMessages dialogs;
    Dataset items{&db.conn};
    QWidget window;
    DbLineEdit* name = new DbLineEdit(&window);
    DbLineEdit* price = new DbLineEdit(&window);
    DbMemo* memo = new DbMemo(&window);
    DataGrid* grid = new DataGrid(&window);
    TreeList* list = new TreeList(&window);
    QLineEdit* after = new QLineEdit(&window);
    QToolButton* save = new QToolButton(&window);

    EditorInputTableTest()
    {
        items.setSql(QStringLiteral("select * from Items order by sID"));
        items.open();
        items.field(items.fieldIndex(QStringLiteral("nPrice"))).displayLabel = QStringLiteral("单价");
        auto* layout = new QHBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{name, price, memo, grid, list, after, save})
            layout->addWidget(w);
        save->setFocusPolicy(Qt::NoFocus);
        QObject::connect(save, &QToolButton::clicked, &items, [this] { runDataAction([this] { items.post(); }); });
        name->bind(&items, QStringLiteral("sName"));
        price->bind(&items, QStringLiteral("nPrice"));
        memo->bind(&items, QStringLiteral("sComment"));
        grid->setDataset(&items);
        GridColumn nameColumn;
        nameColumn.fieldName = QStringLiteral("sName");
        GridColumn priceColumn;
        priceColumn.fieldName = QStringLiteral("nPrice");
        grid->setColumns({nameColumn, priceColumn});
        TreeListColumn text;
        text.name = QStringLiteral("sName");
        text.caption = QStringLiteral("名称");
        list->addColumn(text);
        TreeListColumn count;
        count.name = QStringLiteral("nCount");
        count.caption = QStringLiteral("数量");
        count.valueType = QStringLiteral("Float");
        list->addColumn(count);
        TreeList::Node* node = list->addTopNode();
        list->setValue(node, 0, QStringLiteral("Gauze"));
        list->setValue(node, 1, 7);
        EnterKeyFocus::install(&window);
        window.resize(1200, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // The editor of the case, focused with its text selected.
    void startEditing(Editor e)
    {
        switch (e) {
        case Editor::Text: name->setFocus(); break;
        case Editor::Number: price->setFocus(); break;
        case Editor::Memo: memo->setFocus(); break;
        case Editor::GridText:
        case Editor::GridNumber:
            grid->setFocus();
            grid->setCurrentIndex(grid->datasetModel()->index(0, e == Editor::GridText ? 0 : 1));
            QTest::keyClick(focused(), Qt::Key_F2);
            ASSERT_NE(focused(), grid) << "no cell editor opened";
            break;
        case Editor::ListText:
        case Editor::ListNumber:
            list->setFocus();
            list->setCurrentItem(list->nodeAt(0), e == Editor::ListText ? 0 : 1);
            QTest::keyClick(focused(), Qt::Key_F2);
            ASSERT_NE(focused(), list) << "no cell editor opened";
            break;
        }
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    }

    void type(const QString& text) { widgettest::typeText(text); }

    void leave(Leave how)
    {
        switch (how) {
        case Leave::Enter: QTest::keyClick(focused(), Qt::Key_Return); break;
        case Leave::Tab: QTest::keyClick(focused(), Qt::Key_Tab); break;
        case Leave::ClickAway: QTest::mouseClick(after, Qt::LeftButton); break;
        case Leave::CloseWindow: window.close(); break;
        case Leave::Save: QTest::mouseClick(save, Qt::LeftButton); break;
        }
    }

    QVariant posted(Editor e)
    {
        const char* column = e == Editor::Text ? "sName" : e == Editor::Number ? "nPrice" : "sComment";
        return db.scalar(QStringLiteral("select %1 from Items where sID = '00001'").arg(QLatin1String(column)));
    }

    QVariant stored(Editor e) const
    {
        switch (e) {
        case Editor::Text:
        case Editor::GridText: return items.valueAt(0, items.fieldIndex(QStringLiteral("sName")));
        case Editor::Number:
        case Editor::GridNumber: return items.valueAt(0, items.fieldIndex(QStringLiteral("nPrice")));
        case Editor::Memo: return items.valueAt(0, items.fieldIndex(QStringLiteral("sComment")));
        case Editor::ListText: return list->value(list->nodeAt(0), 0);
        case Editor::ListNumber: return list->value(list->nodeAt(0), 1);
        }
        return QVariant();
    }

    static double original(Editor e) { return e == Editor::ListNumber ? 7 : 1234.5; }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(editorName(info.param.editor)) + info.param.input.name + leaveName(info.param.leave);
}

}  // namespace

TEST_P(EditorInputTableTest, TypedTextIsStoredOrRefusedWithAMessage)
{
    const Case& c = GetParam();
    const QString typed = QString::fromUtf8(c.input.typed);
    const bool refused = isNumber(c.editor) && !c.input.number && !c.input.blank;
    if (refused)
        dialogs.expectMessage();

    startEditing(c.editor);
    if (HasFatalFailure())
        return;
    type(typed);
    leave(c.leave);

    if (!isNumber(c.editor)) {
        EXPECT_EQ(var::toText(stored(c.editor)), typed);  // no line break added by Enter in the memo
        EXPECT_TRUE(dialogs.messages().isEmpty());
    } else if (c.input.blank) {
        EXPECT_TRUE(var::isNullOrEmpty(stored(c.editor))) << var::toText(stored(c.editor)).toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty());
    } else if (c.input.number) {
        EXPECT_DOUBLE_EQ(var::toDouble(stored(c.editor), -1), *c.input.number);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    } else {
        EXPECT_DOUBLE_EQ(var::toDouble(stored(c.editor), -1), original(c.editor));  // nothing stored
        const bool panelClosing = !isCell(c.editor) && c.leave == Leave::CloseWindow;
        if (!panelClosing) {  // a panel editor may say nothing as its window goes away, posting nothing
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().first().contains(typed));
        }
        if (c.editor == Editor::Number && !panelClosing) {
            EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("单价")));
            // Nothing posted; a save leaves the text to be corrected.
            EXPECT_DOUBLE_EQ(var::toDouble(posted(c.editor), -1), original(c.editor));
            if (c.leave == Leave::Save) {
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(price->text(), typed);
            }
            // The clerk corrects the box the message named, wherever the focus was going.
            EXPECT_EQ(focused(), price);
        }
    }
    if (c.leave == Leave::Save && !refused) {
        EXPECT_FALSE(items.isEditing());
        EXPECT_EQ(var::toText(posted(c.editor)), var::toText(stored(c.editor)));
    }
    if (refused && isCell(c.editor)) {
        // The cell editor is still open with the typed text, the window too;
        // Escape then drops the text.
        EXPECT_TRUE(window.isVisible());
        auto* editor = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(editor) << "the cell editor closed";
        EXPECT_EQ(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_DOUBLE_EQ(var::toDouble(stored(c.editor), -1), original(c.editor));
        EXPECT_FALSE(qobject_cast<QLineEdit*>(focused()) && focused()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditorInputTableTest, ::testing::ValuesIn(allCases()), caseName);

// Text still to be corrected stays in its box while the window writes other
// fields of the record (each write makes the bound editors show the record).
using PendingNumberText = widgettest::WidgetTest;

TEST_F(PendingNumberText, SurvivesWritesToOtherFields)
{
    QWidget window;
    auto* price = new DbLineEdit(&window);
    auto* count = new DbLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(price);
    layout->addWidget(count);
    price->bind(&items, QStringLiteral("nPrice"));
    count->bind(&items, QStringLiteral("nCount"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("36.8"));
    EXPECT_DOUBLE_EQ(items.value(QStringLiteral("nPrice")).toDouble(), 36.8);
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("度"),
                        Qt::NoModifier);
    EXPECT_DOUBLE_EQ(items.value(QStringLiteral("nPrice")).toDouble(), 1234.5);  // as before the edit

    items.setValue(QStringLiteral("nCount"), 9);
    EXPECT_EQ(price->text(), QStringLiteral("36.8度"));
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    items.setValue(QStringLiteral("sName"), QStringLiteral("Gauze"));
    EXPECT_EQ(price->text(), QStringLiteral("36.8度"));

    // Escape from the record (cancel) shows it again.
    items.cancel();
    EXPECT_EQ(price->text(), QStringLiteral("1234.5"));
}

// Shift+Enter and Ctrl+Enter start a new line in a memo; Enter alone goes on.
using MemoEnterKey = widgettest::WidgetTest;

TEST_F(MemoEnterKey, OnlyShiftOrCtrlEnterBreaksTheLine)
{
    QWidget window;
    auto* memo = new DbMemo(&window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(memo);
    layout->addWidget(next);
    memo->bind(&items, QStringLiteral("sComment"));
    EnterKeyFocus::install(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("b"));
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("c"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(items.value(QStringLiteral("sComment")).toString(), QStringLiteral("a\nb\nc"));
}
