// The statistics windows from the keyboard: the report chooser opens the
// chosen report on Enter and on a double click, the query conditions take
// a report type typed by hand, and a window of the program's own opened
// from the navigation bar has the focus at once.
#include "StatfoldFixture.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "TFrm_MDI.h"
#include "TFrm_PreLookUp.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "TypedKeys.h"

using namespace stattest;
using clinictest::child;

namespace {

}  // namespace

// Each case opens the chooser as a modal answered in a callback: the callback makes one report row
// the choice by Enter or by double click, the chooser must be hidden before the callback returns,
// and the window it opens next is logged by name. The four cases cover both gestures for both
// types, "00001" and "00002".
TEST_F(StatfoldTest, ChooserOpensTheChosenReportOnEnterAndDoubleClick)
{
    // Gesture picks which branch of the answering callback makes the choice.
    enum class Gesture { Enter, DoubleClick };
    const struct {
        Gesture gesture;
        const char* type;
        const char* window;
    } cases[] = {
        {Gesture::Enter, "00002", "Frm_TechnicOne"},
        {Gesture::Enter, "00001", "Frm_InOne"},
        {Gesture::DoubleClick, "00002", "Frm_TechnicOne"},
        {Gesture::DoubleClick, "00001", "Frm_InOne"},
    };
    for (const auto& c : cases) {
        // All four cases share the same assertions, so the trace labels each failure, e.g. "Enter
        // 00002" or "double click 00001".
        SCOPED_TRACE(std::string(c.gesture == Gesture::Enter ? "Enter " : "double click ") + c.type);
        QStringList opened;
        bool chooserClosed = false;
        // The callback runs while the chooser frame is shown modally; it returns Rejected, so
        // chooserClosed can only turn true because the gesture itself hid the frame.
        dialogs.answerModal([&](QDialog& frame) {
            auto* chooser = child<statfold::TFrm_Hospital>(frame, QStringLiteral("Frm_Hospital"));
            auto* grid = child<platform::DataGrid>(frame, QStringLiteral("Cx_QuerysView"));
            // The frame is made the active window and the test waits for it, so that setFocus
            // below can give the grid the application focus that the next check reads.
            frame.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
            chooser->FormActivate();
            // Makes the case's own type the current row, so that Return in the Enter branch acts
            // on the row under test.
            EXPECT_TRUE(chooser->querys()->locate(QStringLiteral("sID"), QString::fromLatin1(c.type)));
            if (c.gesture == Gesture::Enter) {
                grid->setFocus();
                EXPECT_EQ(QApplication::focusWidget(), grid);
                // Return on the grid is the only input in this branch; the row acted on is the one
                // made current by the locate above.
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                QModelIndex cell;
                // Scans column 0 for the type code and keeps the column 1 cell of the first
                // matching row; if no row matches, the index stays invalid and the next check
                // fails.
                for (int r = 0; r < grid->model()->rowCount() && !cell.isValid(); ++r) {
                    if (grid->model()->index(r, 0).data().toString() == QString::fromLatin1(c.type))
                        cell = grid->model()->index(r, 1);
                }
                EXPECT_TRUE(cell.isValid());
                // The other row is current: the double click chooses the row clicked.
                const char* other = std::string(c.type) == "00001" ? "00002" : "00001";
                // With the other row current, a pass can come only from the row under the mouse,
                // not from a current row left over from the first locate.
                EXPECT_TRUE(chooser->querys()->locate(QStringLiteral("sID"), QString::fromLatin1(other)));
                // As the system sends a double click: a click, then the double click.
                const QPoint at = grid->visualRect(cell).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            }
            // Read inside the callback, while the chooser frame still exists, and before the
            // Rejected answer is returned.
            chooserClosed = !frame.isVisible();
            return int(QDialog::Rejected);
        });
        // The next modal is not answered but logged into opened by name, which lets the check
        // below compare it with c.window.
        dialogs.expectModal(&opened);  // the entry window: one, of the row's type
        // Triggering this action raises the chooser modal that the callback above answers.
        child<QAction>(mdi(), QStringLiteral("Mnu_Main_Get"))->trigger();
        clinictest::processEvents();
        // Exactly one window is opened, and its name follows the row, e.g. "Frm_TechnicOne" for
        // type "00002".
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.window)});
        EXPECT_TRUE(chooserClosed);
        // No answer may be left queued; a leftover would mean the chooser never came up.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        // Without clearing, the names and answers of this case would carry into the next one.
        dialogs.clearLog();
    }
}

// Each case types a report name, part of a name, a code or nothing into the type box, then clicks
// OK. ShowQueryFilter must accept and set sTypeID, or refuse, keep "unchanged" and show exactly
// one message. Either way the box's text after OK is compared.
TEST_F(StatfoldTest, QueryConditionsTakeTheTypedReportType)
{
    // Both messages are compared whole; the case table points at them, and nullptr there means no
    // message is expected.
    const QString ambiguous = QStringLiteral("“工作”可指多种报表，请输入完整的报表名称，或按“…”选择。");
    const QString unknown = QStringLiteral("没有“体检”这种报表，请输入报表名称或编号，或按“…”选择。");
    const struct {
        const char* typed;
        const char* type;     ///< the condition taken; nullptr: refused, the dialog stays
        const char* shown;    ///< the box's text after OK
        // Points at ambiguous or unknown, or is nullptr when the entry is taken without a message.
        const QString* message;
    } cases[] = {
        {"住院工作月统计表", "00001", "住院工作月统计表", nullptr},
        {"门诊", "00002", "门诊工作月统计表", nullptr},
        {"00001", "00001", "住院工作月统计表", nullptr},
        {"", "", "", nullptr},
        {"工作", nullptr, "工作", &ambiguous},
        {"体检", nullptr, "体检", &unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An earlier dialog picked the other type: what is typed now counts.
        statfold::QueryFilterSelectedType() = QStringLiteral("00002");
        // A refused entry must show one message, and it is announced before the dialog opens.
        if (c.message)
            dialogs.expectMessage();
        // This sentinel survives only if the line edit was destroyed by the OK click, so a box
        // that is gone can be told apart from one that is empty.
        QString shown = QStringLiteral("(the box is gone)");
        dialogs.answerModal([&](QDialog& frame) {
            frame.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
            // The QPointer turns null if the box is destroyed during OK, and the check after the
            // click relies on that.
            QPointer<QLineEdit> type = child<QLineEdit>(frame, QStringLiteral("Cbx_Type"));
            type->setFocus();
            EXPECT_EQ(QApplication::focusWidget(), type.data());
            // The text is sent as key presses, so any handling done while typing runs as it would
            // for a clerk.
            clinictest::typeKeys(type, QString::fromUtf8(c.typed));
            QTest::mouseClick(child<QPushButton>(frame, QStringLiteral("Rbtn_Ok")), Qt::LeftButton);
            if (type)
                shown = type->text();
            return int(QDialog::Rejected);
        });
        framework::_QmFilter filter;
        // A marker value that a refused entry must leave untouched.
        filter.sTypeID = QStringLiteral("unchanged");
        const bool accepted = statfold::ShowQueryFilter(filter);
        // The result counts as accepted exactly when the case names a type, and the empty type ""
        // is accepted too.
        EXPECT_EQ(accepted, c.type != nullptr);
        EXPECT_EQ(filter.sTypeID, c.type ? QString::fromLatin1(c.type) : QStringLiteral("unchanged"));
        // A prefix is completed in the box, e.g. "门诊" shows "门诊工作月统计表" after OK, while a refused
        // entry keeps the typed text as it was.
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{*c.message} : QStringList());
        dialogs.clearLog();
    }
}

// Clicks two navigation buttons in turn. Each must leave an active MDI subwindow that holds the
// application focus, and Alt+Q sent to that focus must close it, with no message shown throughout.
TEST_F(StatfoldTest, AWindowOpenedFromTheNavigationBarHasTheFocus)
{
    // The main window must be active before the clicks, or the focus checks would only reflect a
    // missing activation.
    mdi().show();
    mdi().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi()));
    for (const char* item : {"Nav_Main_Type", "Nav_Main_Depart"}) {
        SCOPED_TRACE(item);
        QTest::mouseClick(child<QToolButton>(mdi(), QString::fromLatin1(item)), Qt::LeftButton);
        clinictest::processEvents();
        // The subwindow that the MDI area reports as active is taken to be the one just opened;
        // null means none became active.
        QMdiSubWindow* opened = mdi().mdiArea()->activeSubWindow();
        ASSERT_NE(opened, nullptr);
        QWidget* focus = QApplication::focusWidget();
        // When no widget holds focus, the failure names the active top-level window, or "none".
        ASSERT_NE(focus, nullptr) << "active window: "
                                  << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        // The focus must lie inside the opened subwindow, not elsewhere in the main window; a
        // failure prints the focused widget's class and name.
        EXPECT_TRUE(opened->isAncestorOf(focus)) << focus->metaObject()->className() << " "
                                                 << focus->objectName().toStdString();
        // Its letters work at once: Alt+Q leaves it.
        QTest::keyClick(focus, Qt::Key_Q, Qt::AltModifier);
        clinictest::processEvents();
        // An empty subwindow list also means the next navigation item starts with nothing open.
        EXPECT_TRUE(mdi().mdiArea()->subWindowList().isEmpty());
    }
    // Joining with '|' prints every logged message when the check fails.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
