// What every master-data window does with the keys of its rows and with a
// row still being edited: a blank or taken key is refused in Chinese and
// nothing is stored; a row that other rows use is neither deleted nor
// re-keyed; closing with an unsaved row asks whether to save it; and the
// shortcuts the window shows work by real key presses on its editors.
#include "MasterDataFixture.h"

#include "TFrm_Employee.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_Section.h"
#include "TFrm_ServItem.h"
#include "v2/TFrm_Section.h"

#include "DataGrid.h"
#include "Dataset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace masterdata::test {
namespace {

/// A key press the window shows (a "&N" caption), pressed on one of its editors.
struct Shortcut {
    enum class Effect { Inserts, Saves, Closes, Finds };
    const char* editor;
    Qt::Key key;
    Effect effect;
};

/// What the tests need to know of each window.
struct Window {
    framework::BaseVersion version = framework::BaseVersion::V1;
    const char* table;
    const char* baseQuery;
    const char* keyEditor;
    bool keyTyped;            ///< the key editor takes typing (else the key is set as the grid would)
    const char* nameEditor;
    const char* insert;       ///< buttons
    const char* edit;         ///< nullptr: typing starts the edit
    const char* post;
    const char* remove;       ///< nullptr: Ctrl+Delete on the grid DGrid_M
    const char* keyCaption;
    const char* saveError;    ///< what stands before a refusal shown on saving
    const char* extraColumns; ///< columns a seeded row needs to be shown, with their values
    const char* extraValues;
    QStringList usedBy;       ///< statements making other rows use the key K1
    const char* uses;         ///< how the refusal counts them
    const char* noun;
    bool asksToSave;          ///< closing with an unsaved row asks save/drop/cancel
    QList<Shortcut> shortcuts;
};

using Effect = Shortcut::Effect;

template <typename W>
Window describe();

template <>
Window describe<TFrm_FitType>()
{
    return {framework::BaseVersion::V1, "FitType", "Ado_Base", "txt_sID", false, "txt_sName", "nbInsert", "nbEdit",
            "nbPost", nullptr, "编号", "", ", sUseage", ", '1201013'",
            {"Insert Into Fittings (sID, sType) Values ('YP0000000001', 'K1')",
             "Insert Into ServItem (sID, sType) Values ('FW0000000001', 'k1')"},
            "1 个药品、1 个服务项目", "类别", true, {}};
}

template <>
Window describe<TFrm_Fittings>()
{
    return {framework::BaseVersion::V1, "Fittings", "Qry_Base", "txt_sID", true, "txt_sName", "nbInsert", "nbEdit",
            "nbPost", nullptr, "编号", "", "", "",
            {"Insert Into CList (sID, sItemID, sUseage) Values ('XS_1', 'K1', '1201003')",
             "Insert Into CList (sID, sItemID, sUseage) Values ('XS_1', 'K1', '1201043')"},
            "1 条单据明细", "药品", true, {}};
}

template <>
Window describe<TFrm_ServItem>()
{
    return {framework::BaseVersion::V1, "ServItem", "Qry_Base", "txt_sID", true, "txt_sName", "nbInsert", "nbEdit",
            "nbPost", nullptr, "编号", "", "", "",
            {"Insert Into CList (sID, sItemID, sUseage) Values ('XS_1', 'K1', '1201043')",
             "Insert Into CList (sID, sItemID, sUseage) Values ('XS_2', 'K1', '1201043')"},
            "2 条单据明细", "服务项目", true, {}};
}

template <>
Window describe<TFrm_Section>()
{
    return {framework::BaseVersion::V1, "Section", "Qry_Base", "txt_sID", false, "txt_sName", "nbInsert", "nbEdit",
            "nbPost", nullptr, "编号", "", "", "",
            {"Insert Into CList (sID, sSection) Values ('XS_1', 'K1')",
             "Insert Into Employee (sID, sSection) Values ('00001_00001', 'K1')"},
            "1 条单据明细、1 名职员", "科室", true, {}};
}

template <>
Window describe<TFrm_Employee>()
{
    return {framework::BaseVersion::V1, "Employee", "Qry_Base", "txt_sID", true, "txt_sName", "nbInsert", "nbEdit",
            "nbPost", "nbDelete", "系统编号", "", "", "", {}, "", "职员", true,
            {{"txt_sName", Qt::Key_F, Effect::Finds}, {"txt_sComment", Qt::Key_F, Effect::Finds}}};
}

template <>
Window describe<v2::TFrm_Section>()
{
    return {framework::BaseVersion::V2, "Section", "Qry_Section", "Txt_sID", false, "Txt_sName", "Tbtn_New", nullptr,
            "Tbtn_Save", "ToolButton5", "科室编号", "保存数据出错！\r", "", "",
            // The statistics program's department links (the main schema has the table).
            {"Create Table If Not Exists DeptSection (sDeptID TEXT, sSectionID TEXT)",
             "Insert Into DeptSection (sDeptID, sSectionID) Values ('00001', 'K1')"},
            "1 个部门", "科室",
            false,  // it asks its own question ("数据未保存，是要退出吗？")
            {{"Txt_sName", Qt::Key_N, Effect::Inserts},
             {"Txt_sShort", Qt::Key_S, Effect::Saves},
             {"Txt_sPhone", Qt::Key_Q, Effect::Closes},
             {"Mem_sComment", Qt::Key_Q, Effect::Closes}}};
}

template <typename W>
class MasterKeyTest : public MasterDataTest {
protected:
    MasterKeyTest() : MasterDataTest(describe<W>().version) {}

    const Window w = describe<W>();

    QString table() const { return QString::fromLatin1(w.table); }
    QString text(const char* utf8) const { return QString::fromUtf8(utf8); }
    platform::Dataset* ds(QWidget* window) { return part<platform::Dataset>(window, w.baseQuery); }

    void seed(const QString& key, const QString& name)
    {
        exec(QStringLiteral("Insert Into %1 (sID, sName%2) Values (:id, :name%3)")
                 .arg(table(), QLatin1String(w.extraColumns), QLatin1String(w.extraValues)),
             {{QStringLiteral("id"), key}, {QStringLiteral("name"), name}});
    }

    QString storedName(const QString& key)
    {
        return scalar(QStringLiteral("Select sName From %1 Where sID=:id").arg(table()), {{QStringLiteral("id"), key}})
            .toString();
    }

    /// Gives the row being edited a key: typed where the window has an
    /// editor for it, otherwise as an edit in the grid would.
    void setKey(QWidget* window, const QString& key)
    {
        if (w.keyTyped)
            type(window, w.keyEditor, key);
        else
            ds(window)->setValue(QStringLiteral("sID"), key);
    }

    void startEdit(QWidget* window)
    {
        if (w.edit)
            press(window, w.edit);
        else
            ds(window)->edit();
    }

    void removeCurrent(QWidget* window)
    {
        if (w.remove) {
            press(window, w.remove);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(part<platform::DataGrid>(window, "DGrid_M"), &press);
    }

    /// The refusal as the window shows it on saving.
    QString refusal(const QString& reason) const { return QString::fromUtf8(w.saveError) + reason; }

    /// The window as the active one, so that its shortcuts can fire.
    void activate(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    static void closePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

using MasterWindows =
    ::testing::Types<TFrm_FitType, TFrm_Fittings, TFrm_ServItem, TFrm_Section, TFrm_Employee, v2::TFrm_Section>;
TYPED_TEST_SUITE(MasterKeyTest, MasterWindows);

TYPED_TEST(MasterKeyTest, BlankKeyIsRefusedNamingTheKeyAndNothingIsStored)
{
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    auto* window = this->template open<TypeParam>();
    platform::Dataset* ds = this->ds(window);
    const QString reason = this->text(this->w.keyCaption) + QStringLiteral("为空，记录没有保存。");

    // A new row whose key was cleared.
    this->press(window, this->w.insert);
    this->setKey(window, QString());
    this->dialogs.expectMessage();
    this->press(window, this->w.post);
    EXPECT_EQ(ds->state(), platform::DatasetState::Insert);
    ds->cancel();
    EXPECT_EQ(this->count(this->table()), 1);

    // A stored row whose key was blanked.
    ds->first();
    this->startEdit(window);
    this->setKey(window, QStringLiteral("  "));
    this->dialogs.expectMessage();
    this->press(window, this->w.post);
    ds->cancel();
    EXPECT_EQ(this->storedName(QStringLiteral("K1")), QStringLiteral("甲"));

    EXPECT_EQ(this->dialogs.messages(), (QStringList{this->refusal(reason), this->refusal(reason)}));
}

TYPED_TEST(MasterKeyTest, KeyOfAnotherRowIsRefusedInChinese)
{
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    this->seed(QStringLiteral("K2"), QStringLiteral("乙"));
    auto* window = this->template open<TypeParam>();
    platform::Dataset* ds = this->ds(window);

    this->press(window, this->w.insert);
    this->setKey(window, QStringLiteral("k1"));  // keys compare without regard to case
    this->dialogs.expectMessage();
    this->press(window, this->w.post);
    EXPECT_EQ(ds->state(), platform::DatasetState::Insert);
    ds->cancel();
    EXPECT_EQ(this->count(this->table()), 2);
    EXPECT_EQ(this->dialogs.messages(),
              QStringList{this->refusal(this->text(this->w.keyCaption) +
                                        QStringLiteral("“k1”已被另一条记录使用，记录没有保存。"))});

    // Its own key, in other letters, is still its own.
    ASSERT_TRUE(ds->locate(QStringLiteral("sID"), QStringLiteral("K2")));
    this->startEdit(window);
    this->setKey(window, QStringLiteral("k2"));
    this->press(window, this->w.post);
    EXPECT_EQ(ds->state(), platform::DatasetState::Browse);
    EXPECT_EQ(this->dialogs.messages().size(), 1);
}

TYPED_TEST(MasterKeyTest, RowThatOtherRowsUseIsNeitherDeletedNorRekeyed)
{
    if (this->w.usedBy.isEmpty())
        GTEST_SKIP() << "no other table uses its key";
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    for (const QString& statement : this->w.usedBy)
        this->exec(statement);
    auto* window = this->template open<TypeParam>();
    platform::Dataset* ds = this->ds(window);
    const QString used = QStringLiteral("该%1已被 %2使用，").arg(this->text(this->w.noun), this->text(this->w.uses));

    // Refused before the delete question: the only dialog is the refusal.
    this->dialogs.expectMessage();
    this->removeCurrent(window);
    EXPECT_EQ(this->count(this->table()), 1);
    EXPECT_EQ(ds->recordCount(), 1);

    this->startEdit(window);
    this->setKey(window, QStringLiteral("K9"));
    this->dialogs.expectMessage();
    this->press(window, this->w.post);
    ds->cancel();
    EXPECT_EQ(this->storedName(QStringLiteral("K1")), QStringLiteral("甲"));

    EXPECT_EQ(this->dialogs.messages(),
              (QStringList{used + QStringLiteral("不能删除。"),
                           this->refusal(used + QStringLiteral("不能修改") + this->text(this->w.keyCaption) +
                                         QStringLiteral("。"))}));
}

TYPED_TEST(MasterKeyTest, ClosingWithAnUnsavedRowAsksToSaveDropOrStay)
{
    if (!this->w.asksToSave)
        GTEST_SKIP() << "the window asks its own close question";
    const QString question =
        QStringLiteral("数据还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。");
    QPointer<QWidget> window = this->template open<TypeParam>();
    this->press(window, this->w.insert);
    this->type(window, this->w.nameEditor, QStringLiteral("未存"));

    this->dialogs.answerMessage(platform::DialogButton::Cancel);
    window->close();
    this->closePending();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(this->ds(window)->state(), platform::DatasetState::Insert);

    this->dialogs.answerMessage(platform::DialogButton::No);
    window->close();
    this->closePending();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(this->count(this->table()), 0);

    // Yes with a key that is refused keeps the window open with the row.
    window = this->template open<TypeParam>();
    this->press(window, this->w.insert);
    this->type(window, this->w.nameEditor, QStringLiteral("已存"));
    const QString key = this->ds(window)->value("sID").toString();
    this->setKey(window, QString());
    this->dialogs.answerMessage(platform::DialogButton::Yes);
    this->dialogs.expectMessage();
    window->close();
    this->closePending();
    ASSERT_FALSE(window.isNull());
    this->setKey(window, key);
    this->dialogs.answerMessage(platform::DialogButton::Yes);
    window->close();
    this->closePending();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(this->storedName(key), QStringLiteral("已存"));

    // An edit that changed nothing closes without a word.
    window = this->template open<TypeParam>();
    this->press(window, this->w.edit);
    window->close();
    this->closePending();
    EXPECT_TRUE(window.isNull());

    ASSERT_EQ(this->dialogs.shown().size(), 5u);
    for (int i : {0, 1, 2, 4}) {
        EXPECT_EQ(this->dialogs.shown()[i].text, question);
        EXPECT_EQ(this->dialogs.shown()[i].caption, QStringLiteral("确认"));
    }
    EXPECT_EQ(this->dialogs.shown()[3].text, this->text(this->w.keyCaption) + QStringLiteral("为空，记录没有保存。"));
}

TYPED_TEST(MasterKeyTest, ShortcutsWorkByKeyPressesOnTheEditors)
{
    if (this->w.shortcuts.isEmpty())
        GTEST_SKIP() << "the window shows no shortcut";
    this->seed(QStringLiteral("K1"), QStringLiteral("甲"));
    for (const Shortcut& shortcut : this->w.shortcuts) {
        SCOPED_TRACE(shortcut.editor);
        QPointer<QWidget> window = this->template open<TypeParam>();
        this->activate(window);
        platform::Dataset* ds = this->ds(window);
        const int rows = this->count(this->table());
        bool pickerShown = false;
        switch (shortcut.effect) {
        case Effect::Saves:
            this->press(window, this->w.insert);
            this->type(window, this->w.nameEditor, QStringLiteral("快捷键"));
            break;
        case Effect::Finds:
            this->dialogs.answerModal([&pickerShown](QDialog&) {
                pickerShown = true;
                return int(QDialog::Rejected);
            });
            break;
        default:
            break;
        }
        auto* editor = this->template part<QWidget>(window, shortcut.editor);
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);

        QTest::keyClick(editor, shortcut.key, Qt::AltModifier);
        this->closePending();

        switch (shortcut.effect) {
        case Effect::Inserts:
            EXPECT_EQ(ds->state(), platform::DatasetState::Insert);
            ds->cancel();
            break;
        case Effect::Saves:
            EXPECT_EQ(ds->state(), platform::DatasetState::Browse);
            EXPECT_EQ(this->count(this->table()), rows + 1);
            break;
        case Effect::Closes:
            EXPECT_TRUE(window.isNull());
            break;
        case Effect::Finds:
            EXPECT_TRUE(pickerShown);
            break;
        }
    }
}

}  // namespace
}  // namespace masterdata::test
