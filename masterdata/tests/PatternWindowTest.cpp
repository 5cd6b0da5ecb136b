// What the category, drug, section and service-item windows share: a new
// row's common defaults and first key, a key that cannot be drawn, the
// delete question, the print title, and names typed with quotes or
// semicolons. And what every master-data window does with the keyboard:
// it opens with the focus in its first editor, Esc closes it, and closing
// with unsaved work asks whether to save it.
#include "MasterDataFixture.h"

#include "TFrm_Employee.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_Section.h"
#include "TFrm_ServItem.h"
#include "TFrm_SysClear.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "Report.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace masterdata::test {
namespace {

/// What the tests need to know of each window's table.
struct Table {
    // Name of the table the window edits, spliced into both seed's Insert and the checking
    // queries; it is read as Latin-1 because every name here is plain ASCII.
    const char* table;
    // Object name of the dataset the window browses: FitType's is "Ado_Base" and the other three
    // use "Qry_Base".
    const char* baseQuery;
    const char* caption;
    // The key a new row gets when the table is empty, for example "00001" for FitType and
    // "BM00001" for Section.
    const char* firstKey;
    const char* badKey;        ///< the shape of a key, but no counter
    const char* extraColumns;  ///< columns a row needs to be shown, with their values
    // SQL literals that match extraColumns one for one. Each starts with a comma so it can follow
    // lEnable's value directly; the field is empty where a window needs no extra column.
    const char* extraValues;
    bool keyPrinted;           ///< the grid shows the key column "编号"
};

// The primary template is value-initialised with null pointers. Only the four specialisations
// below are listed in PatternWindows.
template <typename Window>
constexpr Table kTable{};
// FitType keys are five digits with no prefix. A FitType row needs sUseage to be shown, and its
// grid does not show the key column.
template <>
constexpr Table kTable<TFrm_FitType>{"FitType", "Ado_Base", "商品类别", "00001", "0000A", ", sUseage", ", '1201013'", false};
template <>
constexpr Table kTable<TFrm_Fittings>{"Fittings", "Qry_Base", "商品/服务资料", "YP0000000001", "YP000000000A", "", "", false};
// Each bad key matches its first key except for a letter in the last place, for example "BM0000A"
// against "BM00001".
template <>
constexpr Table kTable<TFrm_Section>{"Section", "Qry_Base", "部门资料", "BM00001", "BM0000A", "", "", true};
template <>
constexpr Table kTable<TFrm_ServItem>{"ServItem", "Qry_Base", "诊断服务项目", "FW0000000001", "FW000000000A", "", "", true};

// One fixture is instantiated for each window type. T binds at compile time to that window's entry
// in kTable, so every test reads its table, captions and keys from T.
template <typename Window>
class PatternWindowTest : public MasterDataTest {
protected:
    static constexpr const Table& T = kTable<Window>;

    QString table() const { return QString::fromLatin1(T.table); }
    // Captions are Chinese text, so they are read as UTF-8, unlike the Latin-1 table names.
    QString caption() const { return QString::fromUtf8(T.caption); }

    // Inserts one enabled row whose sID and OutID both take key, with the values bound as :id and
    // :name. For FitType, %2 and %3 make the statement "...lEnable, sUseage) Values (:id, :id,
    // :name, 1, '1201013')".
    void seed(const QString& key, const QString& name)
    {
        exec(QStringLiteral("Insert Into %1 (sID, OutID, sName, lEnable%2) Values (:id, :id, :name, 1%3)")
                 .arg(table(), QLatin1String(T.extraColumns), QLatin1String(T.extraValues)),
             {{QStringLiteral("id"), key}, {QStringLiteral("name"), name}});
    }

    // Finds the window's dataset child by the per-window object name held in T.baseQuery.
    platform::Dataset* baseQuery(QWidget* window)
    {
        return part<platform::Dataset>(window, T.baseQuery);
    }

    // Sends Ctrl+Delete directly to the DGrid_M grid with sendEvent. The event is delivered
    // synchronously, and the grid does not need the focus to receive it.
    void deleteCurrentRow(QWidget* window)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(part<platform::DataGrid>(window, "DGrid_M"), &press);
    }
};

using PatternWindows = ::testing::Types<TFrm_FitType, TFrm_Fittings, TFrm_Section, TFrm_ServItem>;
// Every TYPED_TEST below runs once for each of the four windows in PatternWindows.
TYPED_TEST_SUITE(PatternWindowTest, PatternWindows);

// On the empty table, nbInsert sets sID and OutID to firstKey and sName to caption plus key (for
// Section, "部门资料BM00001"), and sets lEnable true. The key editor shows the key before posting, and
// nbPost stores the row.
TYPED_TEST(PatternWindowTest, NewRowGetsTheFirstKeyAsNumberAndInItsNameAndIsStoredOnPost)
{
    auto* window = this->template open<TypeParam>();
    this->press(window, "nbInsert");
    platform::Dataset* ds = this->baseQuery(window);
    const QString key = QString::fromLatin1(TestFixture::T.firstKey);
    EXPECT_EQ(ds->value("sID").toString(), key);
    EXPECT_EQ(ds->value("OutID").toString(), key);
    EXPECT_EQ(ds->value("sName").toString(), this->caption() + key);
    EXPECT_EQ(ds->value("lEnable"), QVariant(true));
    EXPECT_EQ(this->template part<QLineEdit>(window, "txt_sID")->text(), key);

    this->press(window, "nbPost");
    EXPECT_EQ(this->scalar(QStringLiteral("Select sName From %1 Where sID=:id").arg(this->table()),
                           {{QStringLiteral("id"), key}})
                  .toString(),
              this->caption() + key);
}

// The seeded bad key stops the window from drawing the next key. Pressing nbInsert must then show
// exactly one error message, leave the dataset in Browse with its row count unchanged, and add no
// row to the table.
TYPED_TEST(PatternWindowTest, KeyThatCannotBeDrawnShowsTheErrorAndInsertsNothing)
{
    this->seed(QString::fromLatin1(TestFixture::T.badKey), QStringLiteral("坏编号"));
    auto* window = this->template open<TypeParam>();
    platform::Dataset* ds = this->baseQuery(window);
    const int rows = ds->recordCount();
    // The Ok answer for the error box is set before the press that raises that box.
    this->dialogs.answerMessage(platform::DialogButton::Ok);

    this->press(window, "nbInsert");

    ASSERT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_TRUE(this->dialogs.messages().first().startsWith(QStringLiteral("取新编号出错！")));
    EXPECT_EQ(ds->state(), platform::DatasetState::Browse);
    EXPECT_EQ(ds->recordCount(), rows);
    // The table holds only the row seeded with the bad key.
    EXPECT_EQ(this->count(this->table()), 1);
}

// The No answer must leave the row both in the table and in the dataset. The Yes answer then
// removes it.
TYPED_TEST(PatternWindowTest, DeleteAsksOnceAndOnlyYesRemovesTheRow)
{
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    auto* window = this->template open<TypeParam>();

    this->dialogs.answerMessage(platform::DialogButton::No);
    this->deleteCurrentRow(window);
    EXPECT_EQ(this->count(this->table()), 1);
    EXPECT_EQ(this->baseQuery(window)->recordCount(), 1);

    this->dialogs.answerMessage(platform::DialogButton::Yes);
    this->deleteCurrentRow(window);
    EXPECT_EQ(this->count(this->table()), 0);

    // The two deletes must produce exactly two question boxes, one per delete, all with the same
    // text, caption, icon and No as the default button.
    ASSERT_EQ(this->dialogs.shown().size(), 2u);
    for (const auto& shown : this->dialogs.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("删除不能恢复，请确认！"));
        EXPECT_EQ(shown.caption, QStringLiteral("确认"));
        EXPECT_EQ(shown.icon, platform::DialogIcon::Question);
        EXPECT_EQ(shown.defaultButton, platform::DialogButton::No);
    }
}

// The unit name in sRegName, followed by the window caption, forms the title of the print preview
// and is the first text on its page.
TYPED_TEST(PatternWindowTest, PrintPreviewIsTitledWithTheUnitNameFollowedByTheCaption)
{
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    this->mainWindow->sRegName = QStringLiteral("东山卫生院");
    auto* window = this->template open<TypeParam>();
    QString previewTitle;
    // The preview is a modal dialog. The callback records its title and returns Rejected to
    // dismiss it, so the press below returns.
    this->dialogs.answerModal([&](QDialog& preview) {
        previewTitle = preview.windowTitle();
        return int(QDialog::Rejected);
    });
    this->press(window, "DBNavigator_MPrint");
    const QString title = QStringLiteral("东山卫生院") + this->caption();
    EXPECT_EQ(previewTitle, QStringLiteral("打印预览 - ") + title);

    // The page carries the title, the grid's captions and its rows, not its hidden key.
    auto* report = this->template part<platform::report::Report>(window, "PrintDBGridEh_M");
    // Texts on the first page of the report, in order; the title comes first.
    const QStringList texts = report->document().texts(0);
    EXPECT_EQ(texts.value(0), title);
    EXPECT_TRUE(texts.contains(QStringLiteral("自定义号")));
    EXPECT_TRUE(texts.contains(QStringLiteral("甲")));
    // The key caption is printed only where keyPrinted is true: true for Section and ServItem,
    // false for FitType and Fittings.
    EXPECT_EQ(texts.contains(QStringLiteral("编号")), TestFixture::T.keyPrinted);
}

// The typed name has a single quote, a double quote, semicolons and a trailing "--", with the
// table's own name spliced in. The test expects it stored character for character, and the later
// Select from the same table shows the table is still there.
TYPED_TEST(PatternWindowTest, NameWithQuotesAndSemicolonsIsStoredAsTyped)
{
    const QString name = QStringLiteral("O'Neil\"; Drop Table %1; --").arg(this->table());
    auto* window = this->template open<TypeParam>();
    this->press(window, "nbInsert");
    this->type(window, "txt_sName", name);
    this->press(window, "nbPost");
    // No row was seeded, so the single stored row is the one just posted, and the Select needs no
    // Where.
    EXPECT_EQ(this->scalar(QStringLiteral("Select sName From %1").arg(this->table())).toString(), name);

    // And it reads back the same in a fresh window.
    auto* again = this->template open<TypeParam>();
    EXPECT_EQ(this->baseQuery(again)->value("sName").toString(), name);
}

/// What the keyboard tests need to know of each master-data window.
struct Keys {
    // FitType and Section open at txt_OutID, Fittings, ServItem and Employee at txt_sID, and
    // SysClear at its chk_Base check box.
    const char* firstEditor;   ///< the first editor that takes input
    const char* table;         ///< nullptr: the window keeps no record
    const char* extraColumns;  ///< columns a row needs to be shown, with their values
    const char* extraValues;
};

// kKeys covers six windows, adding Employee and SysClear to the four in kTable.
template <typename Window>
constexpr Keys kKeys{};
template <>
constexpr Keys kKeys<TFrm_FitType>{"txt_OutID", "FitType", ", sUseage", ", '1201013'"};
template <>
constexpr Keys kKeys<TFrm_Fittings>{"txt_sID", "Fittings", "", ""};
template <>
constexpr Keys kKeys<TFrm_Section>{"txt_OutID", "Section", "", ""};
template <>
constexpr Keys kKeys<TFrm_ServItem>{"txt_sID", "ServItem", "", ""};
template <>
constexpr Keys kKeys<TFrm_Employee>{"txt_sID", "Employee", "", ""};
template <>
constexpr Keys kKeys<TFrm_SysClear>{"chk_Base", nullptr, "", ""};

template <typename Window>
class MasterWindowKeysTest : public MasterDataTest {
protected:
    static constexpr const Keys& K = kKeys<Window>;

    // Called only when K.table is not null: the first test guards its seed, and RecordWindows
    // leaves out TFrm_SysClear.
    QString table() const { return QString::fromLatin1(K.table); }

    // Unlike PatternWindowTest::seed, this inserts only sID and sName plus the extras, with no
    // OutID or lEnable.
    void seed(const QString& key, const QString& name)
    {
        exec(QStringLiteral("Insert Into %1 (sID, sName%2) Values (:id, :name%3)")
                 .arg(table(), QLatin1String(K.extraColumns), QLatin1String(K.extraValues)),
             {{QStringLiteral("id"), key}, {QStringLiteral("name"), name}});
    }

    /// Opens the window and waits until it is the active one, as a window
    /// the clerk just opened is.
    Window* openActive()
    {
        // activateWindow only requests activation. Waiting for the window to become active makes
        // focusWidget report this window's focus.
        auto* window = this->template open<Window>();
        window->activateWindow();
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    /// Esc on whatever has the focus; true when the window then closed.
    bool pressEscape(QWidget* window)
    {
        // The QPointer turns null if the window is deleted, so a window that deletes itself on
        // close is detected as well as one that only hides.
        QPointer<QWidget> alive(window);
        QWidget* focus = QApplication::focusWidget();
        // If the focus is outside the window, Esc goes to the window itself so the test still
        // runs.
        EXPECT_TRUE(focus && window->isAncestorOf(focus)) << "the focus left the window";
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
        // Runs the pending deleteLater calls so that a window deleted on close is gone before
        // alive is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !alive || !alive->isVisible();
    }
};

using MasterWindows =
    ::testing::Types<TFrm_FitType, TFrm_Fittings, TFrm_Section, TFrm_ServItem, TFrm_Employee, TFrm_SysClear>;
TYPED_TEST_SUITE(MasterWindowKeysTest, MasterWindows);

// A seeded row gives each window with a table a loaded record. The focus must start in the first
// editor, Esc must close the window, and no question may appear because nothing is unsaved.
TYPED_TEST(MasterWindowKeysTest, OpensWithTheFocusInItsFirstEditorAndEscClosesIt)
{
    if (TestFixture::K.table)
        this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    auto* window = this->openActive();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(TestFixture::K.firstEditor));
    EXPECT_TRUE(this->pressEscape(window));
    EXPECT_TRUE(this->dialogs.shown().empty());  // nothing unsaved: no question
}

// The alias runs the same fixture as a second suite with its own type list, without TFrm_SysClear,
// which keeps no record.
template <typename Window>
using RecordWindowKeysTest = MasterWindowKeysTest<Window>;
using RecordWindows = ::testing::Types<TFrm_FitType, TFrm_Fittings, TFrm_Section, TFrm_ServItem, TFrm_Employee>;
TYPED_TEST_SUITE(RecordWindowKeysTest, RecordWindows);

TYPED_TEST(RecordWindowKeysTest, EscAsksToSaveUnsavedWorkAndEachAnswerDoesWhatItSays)
{
    using platform::DialogButton;
    // NothingLoaded is an empty table and Stored is one saved row left untouched. New follows
    // nbInsert, and Edited follows typing into txt_sName.
    enum class State { NothingLoaded, Stored, New, Edited };
    struct Case {
        State state;
        DialogButton answer;  ///< Ok: no question is asked
        bool closes;
        int rows;             ///< rows stored afterwards
        const char* name;     ///< name stored afterwards (of K1)
    };
    // For example, New with Yes closes and stores one row, New with No closes and stores none, and
    // Cancel keeps the window open. New leaves name null because the window draws the new row's
    // key, which is not K1.
    const Case cases[] = {
        {State::NothingLoaded, DialogButton::Ok, true, 0, nullptr},
        {State::Stored, DialogButton::Ok, true, 1, "甲"},
        {State::New, DialogButton::Yes, true, 1, nullptr},
        {State::New, DialogButton::No, true, 0, nullptr},
        {State::New, DialogButton::Cancel, false, 0, nullptr},
        {State::Edited, DialogButton::Yes, true, 1, "Changed"},
        {State::Edited, DialogButton::No, true, 1, "甲"},
        {State::Edited, DialogButton::Cancel, false, 1, "甲"},
    };
    for (const Case& c : cases) {
        // The trace prints the case's state and answer as integers, so a failure shows which case
        // it came from.
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << ", answer " << int(c.answer));
        // Each case gets a new window and starts from an empty table, because earlier cases may
        // have stored rows.
        this->exec(QStringLiteral("Delete From ") + this->table());
        if (c.state == State::Stored || c.state == State::Edited)
            this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
        auto* window = this->openActive();
        // The dataset behind txt_sName is kept so a Cancel case can check it after Esc. It is used
        // only when the window stays open, because a closed window may already be deleted.
        platform::Dataset* ds = this->datasetOf(window, "txt_sName");
        if (c.state == State::New)
            this->press(window, "nbInsert");
        if (c.state == State::Edited) {
            auto* name = this->template part<QLineEdit>(window, "txt_sName");
            name->setFocus();
            name->selectAll();
            // selectAll followed by typing replaces the stored name with "Changed" key by key, as
            // a clerk would, which leaves the dataset editing.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Changed"));
        }
        // The dialog log builds up across cases, so only dialogs added after this count are
        // checked.
        const auto before = this->dialogs.shown().size();
        // Ok stands for "no question expected", so no answer is set.
        if (c.answer != DialogButton::Ok)
            this->dialogs.answerMessage(c.answer);

        EXPECT_EQ(this->pressEscape(window), c.closes);

        const auto& shown = this->dialogs.shown();
        // Exactly one new box must appear when a question is expected, and none otherwise.
        ASSERT_EQ(shown.size(), before + (c.answer != DialogButton::Ok ? 1 : 0));
        if (c.answer != DialogButton::Ok) {
            EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("数据还没有保存，要保存吗？")));
        }
        EXPECT_EQ(this->count(this->table()), c.rows);
        if (c.name) {
            EXPECT_EQ(this->scalar(QStringLiteral("Select sName From %1 Where sID='K1'").arg(this->table())).toString(),
                      QString::fromUtf8(c.name));
        }
        // The window stayed open with its edit pending. Cancelling the edit before closing keeps
        // the save question from appearing again, and the next case opens a fresh window.
        if (!c.closes) {
            EXPECT_TRUE(ds->isEditing()) << "Cancel keeps the unsaved work";
            ds->cancel();
            window->close();
        }
    }
}

}  // namespace
}  // namespace masterdata::test
