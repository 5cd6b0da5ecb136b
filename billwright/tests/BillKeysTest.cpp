// The keys of the bill menu work from every editor of a bill window, and
// win over the editors' own bindings (Shift+Ins adds a service line, it
// never pastes). Real key presses on the focused editor: a table of
// key × editor → what reaches the database.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "BillSession.h"
#include "DataGrid.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using billwright::TFrm_Bill;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");
const QString kPasted = QStringLiteral("剪贴板里的字");

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool editFirst;  ///< the bill is put into edit state before the key
    std::function<void(BillWindowTest&)> expectDialogs;
    std::function<void(BillWindowTest&, TFrm_Bill*)> check;
};

/// The editors a key is pressed in: header editors by name, or "cell" for
/// an open cell editor of the line grid.
const char* const kEditors[] = {"txt_sCustName", "txt_sComment", "dtp_dDate", "txt_sUser", "cell"};

QString typedText(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        return plain->toPlainText();
    return QString();
}

}  // namespace

struct BillKeysTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        inst.addBill(kFirst, billwright::kOutpatientBill, 99);
        inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1,
                     1);
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    /// Gives the editor the focus and returns the widget that has it.
    QWidget* focus(TFrm_Bill* w, const char* editor)
    {
        // A picker that was open took the activation with it.
        mdi->activateWindow();
        if (!QTest::qWaitForWindowActive(mdi.get()))
            return nullptr;
        if (QLatin1String(editor) == QLatin1String("cell")) {
            platform::DataGrid* grid = w->GridView;
            const QModelIndex cell = grid->model()->index(0, grid->columnOfField(QStringLiteral("sModel")));
            grid->setFocus();
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto* cellEditor = grid->viewport()->findChild<QLineEdit*>();
            if (!cellEditor)
                return nullptr;
            cellEditor->setFocus();
        } else {
            auto* widget = w->findChild<QWidget*>(QString::fromLatin1(editor));
            if (!widget)
                return nullptr;
            widget->setFocus();
        }
        return QApplication::focusWidget();
    }
};

TEST_F(BillKeysTest, EveryMenuKeyWorksFromEveryEditorOfTheWindow)
{
    const auto lineOfKind = [](const QString& kind) {
        return [kind](BillWindowTest& t, TFrm_Bill* w) {
            BillWindowTest::click(w, "cmd_Save");
            EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CList Where sUseage=:k"),
                                   {{QStringLiteral("k"), kind}}),
                      kind == billwright::kDrugLine ? 2 : 1);
        };
    };
    const auto nothingRemoved = [](BillWindowTest& t, TFrm_Bill* w) {
        EXPECT_EQ(w->Qry_List->recordCount(), 1);
        EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CList")), 1);
    };
    const KeyCase cases[] = {
        {"F2 saves", Qt::Key_F2, Qt::NoModifier, false, {},
         [](BillWindowTest& t, TFrm_Bill*) {
             EXPECT_DOUBLE_EQ(t.inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 12.5);
         }},
        {"Ctrl+E edits", Qt::Key_E, Qt::ControlModifier, false, {},
         [](BillWindowTest&, TFrm_Bill* w) { EXPECT_EQ(w->Qry_Bill->state(), platform::DatasetState::Edit); }},
        {"Ctrl+Ins adds a drug", Qt::Key_Insert, Qt::ControlModifier, true,
         [](BillWindowTest& t) { t.dialogs.pick(QStringLiteral("阿莫西林")); }, lineOfKind(billwright::kDrugLine)},
        {"Shift+Ins adds a service", Qt::Key_Insert, Qt::ShiftModifier, true,
         [](BillWindowTest& t) { t.dialogs.pick(QStringLiteral("血常规")); }, lineOfKind(billwright::kServiceLine)},
        {"Ctrl+D deletes", Qt::Key_D, Qt::ControlModifier, false,
         [](BillWindowTest& t) { t.dialogs.answerMessage(platform::DialogButton::Yes); },
         [](BillWindowTest& t, TFrm_Bill*) {
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CBill")), 0);
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CList")), 0);
         }},
        {"F11 prints", Qt::Key_F11, Qt::NoModifier, false,
         [](BillWindowTest& t) {
             t.dialogs.answerModal([](QDialog& d) {
                 EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
                 return int(QDialog::Rejected);
             });
         },
         {}},
        {"Ctrl+Del answered No keeps the line", Qt::Key_Delete, Qt::ControlModifier, true,
         [](BillWindowTest& t) { t.dialogs.answerMessage(platform::DialogButton::No); }, nothingRemoved},
        {"Ctrl+Del answered Yes removes the line", Qt::Key_Delete, Qt::ControlModifier, true,
         [](BillWindowTest& t) { t.dialogs.answerMessage(platform::DialogButton::Yes); },
         [](BillWindowTest& t, TFrm_Bill* w) {
             EXPECT_EQ(w->Qry_List->recordCount(), 0);
             ASSERT_EQ(t.dialogs.messages().size(), 1);
             EXPECT_EQ(t.dialogs.messages().constFirst(), QStringLiteral("删除不能恢复，确认删除第1行“阿莫西林”吗？"));
             BillWindowTest::click(w, "cmd_Save");
             EXPECT_EQ(t.inst.count(QStringLiteral("Select Count(*) From CList")), 0);
             EXPECT_DOUBLE_EQ(t.inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 0);
         }},
        {"Shift+Del does nothing", Qt::Key_Delete, Qt::ShiftModifier, true, {}, nothingRemoved},
    };
    for (const KeyCase& c : cases) {
        for (const char* editor : kEditors) {
            SCOPED_TRACE(std::string(c.what) + " in " + editor);
            auto* w = open<billwright::TFrm_CBill>();
            action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
            action(w, "Pm_Print_Preview")->setChecked(true);
            if (c.editFirst)
                trigger(w, "Mnu_CBill_EditBill");
            QWidget* target = focus(w, editor);
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(w->isAncestorOf(target));
            QGuiApplication::clipboard()->setText(kPasted);
            if (auto* line = qobject_cast<QLineEdit*>(target))
                line->selectAll();
            const QString before = typedText(target);
            dialogs.clearLog();
            if (c.expectDialogs)
                c.expectDialogs(*this);

            QTest::keyClick(target, c.key, c.modifiers);

            if (c.check)
                c.check(*this, w);
            const bool billShown = w->Qry_Bill->hasCurrent();
            if (billShown && QApplication::focusWidget() == target) {  // the editor kept its text: no paste, no cut
                EXPECT_EQ(typedText(target), before);
            }
            EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill Where sCustName Like '%剪贴板%' "
                                                "Or sComment Like '%剪贴板%'")),
                      0);
            // Close without saving what the key left open.
            w->session().discardChanges();
            ASSERT_TRUE(closeWindow(w));
            inst.exec(QStringLiteral("Delete From CBill"));
            inst.exec(QStringLiteral("Delete From CList"));
            inst.addBill(kFirst, billwright::kOutpatientBill, 99);
            inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5,
                         1, 1);
        }
    }
}

TEST_F(BillKeysTest, TheDischargeWindowsKeysWorkFromItsEditorsToo)
{
    inst.exec(QStringLiteral("Update CBill Set sUseage=:k, sID='JS_00001_0000000001'"),
              {{QStringLiteral("k"), billwright::kDischargeBill}});
    inst.exec(QStringLiteral("Update CList Set sID='JS_00001_0000000001'"));
    for (const char* editor : {"txt_sCustID", "txt_sSection1", "txt_nMoney2", "cell"}) {
        SCOPED_TRACE(editor);
        inst.exec(QStringLiteral("Delete From CList Where nID>1"));
        auto* w = open<billwright::TFrm_PayBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        trigger(w, "Mnu_CBill_EditBill");
        QWidget* target = focus(w, editor);
        ASSERT_NE(target, nullptr);
        QGuiApplication::clipboard()->setText(kPasted);
        dialogs.pick(QStringLiteral("阿莫西林"));
        QTest::keyClick(target, Qt::Key_Insert, Qt::ControlModifier);
        QWidget* cell = focus(w, "cell");  // where the picked line waits for its price
        ASSERT_NE(cell, nullptr);
        QTest::keyClick(cell, Qt::Key_F2);
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 2);
        EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 25);
        EXPECT_TRUE(closeWindow(w));
    }
}

// A typed amount that is no number is refused in the words of the window:
// the caption beside the box, never the field's name.
TEST_F(BillKeysTest, AnAmountThatIsNoNumberIsNamedByItsCaption)
{
    inst.exec(QStringLiteral("Update CBill Set sUseage=:k, sID='JS_00001_0000000001'"),
              {{QStringLiteral("k"), billwright::kDischargeBill}});
    inst.exec(QStringLiteral("Update CList Set sID='JS_00001_0000000001'"));
    auto* w = open<billwright::TFrm_PayBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    trigger(w, "Mnu_CBill_EditBill");
    QWidget* prepaid = focus(w, "txt_nMoney2");
    ASSERT_NE(prepaid, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    dialogs.clearLog();
    dialogs.expectMessage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().constFirst(), QStringLiteral("预收金额“abc”不是数字：只能写数字，可带正负号和一个小数点。"));
    w->session().discardChanges();
    EXPECT_TRUE(closeWindow(w));
}

// The 科室 drop-down and the 项目名称 picker of a line open from the
// keyboard as a drop-down list does, on the cell and in its open editor:
// F4 and Alt+Down (F2 stays the save key).
TEST_F(BillKeysTest, TheLinesSectionListAndItemPickerOpenWithF4AndAltDown)
{
    inst.addDrug(QStringLiteral("YP0000000002"), QStringLiteral("维生素C"), 3, QStringLiteral("00001"));
    struct ListKey {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool editorOpen;  ///< the key is pressed in the cell's open editor, not on the cell
    };
    const ListKey keys[] = {
        {"F4 on the cell", Qt::Key_F4, Qt::NoModifier, false},
        {"Alt+Down on the cell", Qt::Key_Down, Qt::AltModifier, false},
        {"F4 in the editor", Qt::Key_F4, Qt::NoModifier, true},
        {"Alt+Down in the editor", Qt::Key_Down, Qt::AltModifier, true},
    };
    for (const ListKey& k : keys) {
        SCOPED_TRACE(k.what);
        auto* w = open<billwright::TFrm_CBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        platform::DataGrid* grid = w->GridView;
        const auto pressOn = [&](const char* field) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, grid->columnOfField(QString::fromLatin1(field))));
            if (k.editorOpen)
                grid->edit(grid->currentIndex());
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        };

        // 科室: the list drops down; End and Enter choose its last section.
        pressOn("sSection");
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        auto* list = popup->findChild<QAbstractItemView*>();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        // 项目名称: the drug picker; the picked drug takes the line.
        dialogs.pick(QStringLiteral("维生素C"));
        pressOn("sName");
        EXPECT_TRUE(dialogs.unexpected().isEmpty());

        // The picker took the activation with it; back in the bill, the line waits.
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        ASSERT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(inst.scalar(QStringLiteral("Select sSection From CList")).toString(), QStringLiteral("BM00002"));
        EXPECT_EQ(inst.scalar(QStringLiteral("Select sName From CList")).toString(), QStringLiteral("维生素C"));
        EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 3);
        ASSERT_TRUE(closeWindow(w));
        inst.exec(QStringLiteral("Update CList Set sSection=Null, sItemID='YP0000000001', sName='阿莫西林', nPrice=12.5, "
                                 "nMoney=12.5"));
        inst.exec(QStringLiteral("Update CBill Set nMoney=99"));
    }
}

namespace {

/// The named widget the focus is in (the focus may be on an editor's inner part).
QString focusedName()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QString();
}

}  // namespace

// Alt+N starts a new bill and the clerk types it from its first box,
// whichever editor they were in before.
TEST_F(BillKeysTest, ANewBillIsTypedFromItsFirstBox)
{
    for (const char* editor : {"txt_sCustName", "txt_sComment", "cell"}) {
        SCOPED_TRACE(editor);
        auto* w = open<billwright::TFrm_CBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        QWidget* target = focus(w, editor);
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(w->Qry_Bill->state(), platform::DatasetState::Insert);
        EXPECT_EQ(focusedName(), QStringLiteral("dtp_dDate"));
        w->session().discardChanges();
        ASSERT_TRUE(closeWindow(w));
    }
    inst.exec(QStringLiteral("Update CBill Set sUseage=:k, sID='JS_00001_0000000001'"),
              {{QStringLiteral("k"), billwright::kDischargeBill}});
    auto* w = open<billwright::TFrm_PayBill>();
    QWidget* target = focus(w, "txt_sCustID");
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_dDate"));
    w->session().discardChanges();
    ASSERT_TRUE(closeWindow(w));
}
