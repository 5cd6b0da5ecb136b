// What the user reads and sees: captions instead of column names, messages
// instead of engine errors, columns that fit, a patient file that fits the
// screen and status panels that show their whole text.
#include "CaseFixture.h"

#include "PackageReader.h"
#include "TFrm_BaseInfo.h"
#include "TFrm_CheckLevel.h"
#include "TFrm_CheckList.h"
#include "TFrm_DiShi.h"
#include "TFrm_History.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_ServList.h"
#include "TFrm_StateLevel.h"
#include "TFrm_XianQu.h"

#include "ButtonEdit.h"
#include "ChildWindowHost.h"
#include "DataGrid.h"
#include "DbComboBox.h"
#include "Dataset.h"
#include "ExportToExcel.h"
#include "TreeList.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace carewick::test {
namespace {

// The captions of the grid's visible columns.
QStringList visibleCaptions(const platform::DataGrid* grid)
{
    QStringList captions;
    // Walks the model's columns in order and keeps the horizontal header text of each column that
    // is not hidden, so hidden key or counter columns never count as captions.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

// True when the grid shows every visible column without scrolling (unless
// its window already takes the screen's width), each at least as wide as its
// longest value in view and its caption.
void expectColumnsFit(platform::DataGrid* grid)
{
    // Pending layout and resize events run first, so the widths measured below are the ones the
    // data just loaded produced.
    QCoreApplication::processEvents();
    // The window widens within its screen (the test's screen is 800 wide).
    if (grid->window()->width() < grid->screen()->availableGeometry().width()) {
        // A scroll bar maximum of zero means the viewport already holds the full width of all
        // visible columns.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0)
            << grid->objectName().toStdString() << ": no scrolling to reach a column";
    }
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // The header's size hint is the room its caption needs, so a narrower column would cut the
        // caption.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << "caption of column " << c;
        const QAbstractItemView* view = grid;  // the measure of every value, public here
        // The column must be at least as wide as the view's own measure of that column's values,
        // so no value in view is cut off.
        EXPECT_GE(grid->columnWidth(c), view->sizeHintForColumn(c)) << "column " << c << " cuts a value";
    }
}

// The width a line editor or combo box gives its text: the text area of the
// style, less the margins the box keeps beside the text.
int textRoom(QWidget* editor)
{
    // A combo box's text lives in the style's edit-field subcontrol; the option is filled from the
    // live combo so that its editable and frame state match how it is drawn.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    }
    // Anything that is not a combo box is treated as a line editor; the only caller passes nothing
    // else.
    auto* line = static_cast<QLineEdit*>(editor);
    QStyleOptionFrame option;
    option.initFrom(line);
    // The frame width goes on the option because the contents rect is computed inside the frame; a
    // frameless editor gets zero.
    option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    const QMargins margins = line->textMargins();
    const int horizontalMargin = 2;  // QLineEdit's own space at each side of its text
    // Worked example: a contents rect 120 wide with text margins of 3 on each side leaves 120 - 3
    // - 3 - 2*2 = 110 pixels for the text.
    return line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line).width() - margins.left()
           - margins.right() - 2 * horizontalMargin;
}

// Every visible line editor and combo box inside the holder shows its whole text.
void expectTextsFit(QWidget* holder)
{
    // Lets layouts settle before any text is measured.
    QCoreApplication::processEvents();
    int seen = 0;
    // findChildren searches recursively, so editors nested in inner boxes and pages are included.
    for (QWidget* editor : holder->findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        auto* combo = qobject_cast<QComboBox*>(editor);
        // Skips other kinds of widget, hidden ones (for example those on another tab page) and the
        // line edit inside a combo box, because the combo itself is measured instead.
        if ((!line && !combo) || !editor->isVisible() || (line && qobject_cast<QComboBox*>(line->parentWidget())))
            continue;
        // An editor is measured by the text it shows: a line edit's own text, or the combo box's
        // current item.
        const QString text = line ? line->text() : combo->currentText();
        ++seen;
        // horizontalAdvance gives the drawn width of the text in the editor's own font, and it
        // must not exceed the room that textRoom computes.
        EXPECT_LE(editor->fontMetrics().horizontalAdvance(text), textRoom(editor))
            << editor->objectName().toStdString() << " cuts \"" << text.toStdString() << "\"";
    }
    // At least one editor must have been measured, so a wrong holder or a box whose editors are
    // all hidden cannot pass without checking anything.
    EXPECT_GT(seen, 0);
}

class ScreensTest : public CaseTest {};

TEST_F(ScreensTest, ThePatientFileIsAFixedFormWithEveryEditorInside)
{
    auto* w = open<TFrm_Patient>();
    // The form opens at its declared client size, and because its minimum equals its maximum it
    // cannot be resized.
    EXPECT_EQ(w->size(), TFrm_Patient::kClientSize);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed form";
    // The layout's minimum size is the least room all of its widgets together need; if it were
    // larger than the fixed size, some editor would be squeezed.
    const QSize needed = w->layout()->minimumSize();
    EXPECT_LE(needed.width(), TFrm_Patient::kClientSize.width());
    EXPECT_LE(needed.height(), TFrm_Patient::kClientSize.height()) << "nothing squeezed below its least size";

    auto* pages = part<QTabWidget>(w, "pc_Main");
    const QRect client = w->rect();
    int editors = 0;
    // Each tab is made current in turn, because editors on the other pages are not visible and are
    // skipped.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QWidget* editor : w->findChildren<QWidget*>()) {
            const QString name = editor->objectName();
            // Only widgets whose object names start with one of these editor prefixes count as
            // editors.
            if (!name.startsWith(u"ed_") && !name.startsWith(u"mm_") && !name.startsWith(u"de_")
                && !name.startsWith(u"cb_") && !name.startsWith(u"ce_"))
                continue;
            if (!editor->isVisible())
                continue;  // on another page
            ++editors;
            // Builds the editor's rectangle in form coordinates; contains() requires the whole
            // rectangle to lie inside the client area, not just its corner.
            const QRect where(editor->mapTo(w, QPoint(0, 0)), editor->size());
            EXPECT_TRUE(client.contains(where)) << name.toStdString() << " lies outside the form";
            // The least height the editor asks for: its own minimum where set.
            const int least = editor->minimumHeight() > 0 ? editor->minimumHeight() : editor->minimumSizeHint().height();
            EXPECT_GE(editor->height(), least) << name.toStdString() << " is squeezed";
        }
    }
    // The count adds up over the passes, so an editor outside the tabs is visible on every pass
    // and is counted once per page.
    EXPECT_GE(editors, 65) << "every editor was seen on its page";
    auto* status = part<QStatusBar>(w, "sb_Main");
    // The status bar must also lie wholly within the fixed form.
    EXPECT_TRUE(client.contains(QRect(status->mapTo(w, QPoint(0, 0)), status->size())));
}

// A long illness name takes no room from the other header boxes: the key and
// the guardian's telephone show in full beside it.
TEST_F(ScreensTest, ALongIllnessNameSqueezesNoHeaderBox)
{
    const QString longName = QStringLiteral("双下肢截肢伴随慢性骨髓炎及创伤后应激障碍综合征候");
    // Fixes the name's length at 24 characters, so the test keeps measuring a name this long.
    ASSERT_EQ(longName.size(), 24);
    addBaseInfo(QStringLiteral("01"), longName, QStringLiteral("ill"));
    addPatient(QStringLiteral("000004"), QStringLiteral("欧阳建国"), QString(), QString(), QStringLiteral("01"));
    // The update has no where clause, so the guardian and telephone go on every patient; there is
    // only the one patient here.
    exec(QStringLiteral("update Patient set sJianHuRen='欧阳卫东', sJianHuDianHua='13900000004'"));

    auto* guidance = open<TFrm_ServList>();
    // The header fields are passed directly; the last argument becomes the diagnosis that
    // cb_sDiagnose shows.
    guidance->SetPatientHeader(QStringLiteral("000004"), QStringLiteral("欧阳建国"), QStringLiteral("欧阳卫东"),
                               QStringLiteral("13900000004"), longName);
    ASSERT_EQ(guidance->cb_sDiagnose->currentText(), longName);
    // Every editor in the header group must show its text in full, the long diagnosis and the
    // guardian's telephone alike.
    expectTextsFit(part<QWidget>(guidance, "GroupBox1"));

    auto* checks = open<TFrm_CheckList>();
    pickThrough(checks->be_sName, QStringLiteral("000004"));
    // Picking the patient fills the telephone box from the patient row before it is measured.
    ASSERT_EQ(checks->ed_sJianHuDianHua->text(), QStringLiteral("13900000004"));
    expectTextsFit(part<QWidget>(checks, "GroupBox1"));

    auto* file = open<TFrm_Patient>();
    ASSERT_EQ(part<QComboBox>(file, "cb_sDiagnose")->currentText(), longName);
    expectTextsFit(part<QWidget>(file, "GroupBox1"));
    // The patient form is checked twice: once for its header group and once for its patient-info
    // page.
    expectTextsFit(part<QWidget>(file, "Ts_PatientInfo"));
}

TEST_F(ScreensTest, TheFindArrowGoesWithTheFilter)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    auto* w = open<TFrm_Patient>();
    auto* find = part<QToolButton>(w, "cmp_Find");
    // Records the button's size before any filter, to compare at the end: a leftover arrow would
    // make the button wider.
    const QSize plain = find->sizeHint();
    // Queues the text that the find input dialog will receive.
    dialogs.answerInput(QStringLiteral("甲"));
    click(w, "cmp_Find");
    // After a find, the button carries a menu and is drawn as a split button with an arrow.
    ASSERT_EQ(find->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(find->menu(), nullptr);
    find->menu()->actions().first()->trigger();  // " 过滤有效" from the arrow's menu
    // Triggering the menu's first action removes both the menu and the split-arrow mode.
    EXPECT_EQ(find->menu(), nullptr);
    EXPECT_NE(find->popupMode(), QToolButton::MenuButtonPopup) << "no arrow left beside 查找";
    EXPECT_EQ(find->sizeHint(), plain);
}

TEST_F(ScreensTest, ThePatientPickerHasAChineseTitle)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    auto* w = open<TFrm_CheckList>();
    QString title;
    // The modal picker is answered by this callback, which records the picker's title and rejects
    // it, so no patient is picked.
    dialogs.answerModal([&title](QDialog& d) {
        const QString shown = d.windowTitle();
        title = QString(shown.constData(), shown.size());  // the picker's library goes away after the call
        return int(QDialog::Rejected);
    });
    // The editor's first button action is the one that opens the picker.
    w->be_sName->buttonAction(0)->trigger();
    EXPECT_EQ(title, QStringLiteral("病人资料"));
}

TEST_F(ScreensTest, CheckExportIsHeadedByCaptions)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    auto* w = open<TFrm_CheckList>();
    pickThrough(w->be_sName, QStringLiteral("000001"));
    addRow(w, QStringLiteral("好转"));
    typeInto(w->ed_sDoctor, QStringLiteral("王医生"));
    // Saving shows a message, so one is expected before the save click.
    dialogs.expectMessage();
    click(w, "cmp_Save");
    // Swaps in an opener that does nothing, so the written file is not opened; the empty function
    // below puts the default back.
    framework::SetExportFileOpener([](const QString&) {});
    const QString file = installation.dir.filePath(QStringLiteral("查治"));
    // Queued answers in order: Yes to the export question, the file name, then the closing
    // message.
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.answerFile(file);
    dialogs.expectMessage();
    click(w, "cmp_Export");
    framework::SetExportFileOpener({});
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("导出数据结束!"));
    // The export adds the .xlsx extension to the chosen name.
    const auto cells = reporttest::readSheet(file + QStringLiteral(".xlsx"));
    // Columns A to D must carry captions, not field names; E is read as well, to show that no
    // fifth header is written.
    EXPECT_EQ(QStringList({cells.value("A1").text, cells.value("B1").text, cells.value("C1").text,
                           cells.value("D1").text, cells.value("E1").text}),
              QStringList({QStringLiteral("病人编号"), QStringLiteral("查治情况"), QStringLiteral("医生"),
                           QStringLiteral("查治日期"), QString()}))
        << "the saved batch, its counter hidden";
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("好转"));
}

TEST_F(ScreensTest, ListWindowsShowCaptionsOnly)
{
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '甲市')"));
    addCounty(QStringLiteral("00001"), QStringLiteral("甲县"), QStringLiteral("01"));
    addBaseInfo(QStringLiteral("00001"), QStringLiteral("病一"), QStringLiteral("ILL"));
    addBaseInfo(QStringLiteral("00002"), QStringLiteral("级一"), QStringLiteral("CHECK"));
    addBaseInfo(QStringLiteral("00003"), QStringLiteral("表一"), QStringLiteral("STATE"));
    // TFrm_XianQu is opened twice so that both of its grids are checked: the county grid and the
    // city grid.
    const std::vector<std::pair<QWidget*, const char*>> windows = {
        {open<TFrm_DiShi>(), "grd_Main"},         {open<TFrm_XianQu>(), "DBGrid1"},
        {open<TFrm_XianQu>(), "grd_Mast"},        {open<TFrm_BaseInfo>(), "DBGrid1"},
        {open<TFrm_CheckLevel>(), "DBGrid1"},     {open<TFrm_StateLevel>(), "DBGrid1"},
    };
    for (const auto& [window, gridName] : windows) {
        // Tags every failure inside the loop with the window and grid it came from.
        SCOPED_TRACE(window->objectName().toStdString() + " " + gridName);
        auto* grid = part<platform::DataGrid>(window, gridName);
        ASSERT_NE(grid, nullptr);
        const QStringList captions = visibleCaptions(grid);
        EXPECT_FALSE(captions.isEmpty());
        for (const QString& caption : captions) {
            bool chinese = false;
            // A caption counts as Chinese when any of its characters has a code point above
            // 0x2E80, so a field name spelled in ASCII fails.
            for (QChar c : caption)
                chinese = chinese || c.unicode() > 0x2E80;
            EXPECT_TRUE(chinese) << "a column name shown: " << caption.toStdString();
        }
    }
}

TEST_F(ScreensTest, AppraisalPrintAndExportBeforeAQueryAskForTheQuery)
{
    auto* w = open<TFrm_QryCanJi>();
    // Print and export are both tried on a window where no query has run yet.
    for (const char* command : {"ToolButton3", "ToolButton4"}) {
        dialogs.expectMessage();
        click(w, command);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("请先点击“查询”查出结果！")) << command;
    }
    // Exactly two messages in all: each command shows only its prompt.
    EXPECT_EQ(dialogs.messages().size(), 2) << "one message each, no engine text";
}

TEST_F(ScreensTest, ColumnsFitTheirContentWithinTheWindow)
{
    // Two city names of different lengths, so each column has to size itself to the longest value
    // in it.
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '呼和浩特市'), ('02', '乌鲁木齐市辖区')"));
    auto* counties = open<TFrm_XianQu>();
    auto* cities = counties->grd_Mast;
    // The city grid's visible columns are confirmed first, so the fit check runs on the two
    // expected columns.
    ASSERT_EQ(visibleCaptions(cities), QStringList({QStringLiteral("编号"), QStringLiteral("名称")}));
    expectColumnsFit(cities);
    // The county is added after the window has opened, and the county grid must still fit its
    // content.
    addCounty(QStringLiteral("00001"), QStringLiteral("赛罕区"), QStringLiteral("01"));
    expectColumnsFit(part<platform::DataGrid>(counties, "DBGrid1"));
    expectColumnsFit(part<platform::DataGrid>(open<TFrm_DiShi>(), "grd_Main"));

    addPatient(QStringLiteral("000001"), QStringLiteral("欧阳长寿福禄喜"), QStringLiteral("1950-01-01"));
    exec(QStringLiteral("insert into ServList (sID, sName, nCount, sUnit, sUse, sComment, sDoctor, dCreate) values "
                        "('000001', '复方甘草口服溶液', 10, '毫升', '每日三次饭后', '忌辛辣', '王医生', '2008-06-01')"));
    auto* history = open<TFrm_History>();
    // The table name is given in mixed case.
    history->LoadHistory(QStringLiteral("000001"), QStringLiteral("servList"));
    expectColumnsFit(part<platform::DataGrid>(history, "Grd_Main"));

    auto* query = open<TFrm_QryCanJi>();
    click(query, "cmp_Find");
    // Exactly one result row is required before the result grid's columns are measured.
    ASSERT_EQ(query->Qry_Main->recordCount(), 1);
    expectColumnsFit(query->Grid_MainDBTableView);
}

// Opened from the menu, a window sits in a dialog frame. A result wider
// than the frame widens the frame with the window: every part of the window
// (its right-hand filters, the grid's last column) stays in sight.
TEST_F(ScreensTest, AWideResultWidensTheWindowsFrameAndHidesNothing)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("欧阳长寿福禄喜"), QStringLiteral("1950-01-01"));
    bool looked = false;
    dialogs.answerModal([&](QDialog& frame) {
        auto* query = frame.findChild<TFrm_QryCanJi*>();
        EXPECT_NE(query, nullptr);
        if (!query)
            return int(QDialog::Rejected);
        // The clerk narrowed the window before asking.
        frame.resize(frame.minimumSizeHint().width(), frame.height());
        QCoreApplication::processEvents();
        const int before = frame.width();
        click(query, "cmp_Find");
        QCoreApplication::processEvents();
        EXPECT_GT(frame.width(), before) << "the frame widened for the result";
        // The hosted window's right edge must stay within the frame's contents rectangle.
        EXPECT_LE(query->geometry().right(), frame.contentsRect().right()) << "the window's right part is beyond the frame";
        // Every visible non-window descendant, mapped into frame coordinates, must end inside the
        // frame's right edge.
        for (QWidget* part : query->findChildren<QWidget*>()) {
            if (!part->isVisible() || part->isWindow())
                continue;
            const QRect inFrame(part->mapTo(&frame, QPoint(0, 0)), part->size());
            EXPECT_LE(inFrame.right(), frame.rect().right()) << part->objectName().toStdString() << " out of sight";
        }
        expectColumnsFit(query->Grid_MainDBTableView);
        looked = true;
        return int(QDialog::Rejected);
    });
    // The window is hosted in a modal frame, and the callback queued above answers it while it is
    // shown.
    platform::ChildWindowHost::execModal(new TFrm_QryCanJi);
    // Proves that the callback ran, so its checks actually took place.
    EXPECT_TRUE(looked);
}

// (The main window's panel: MainWindowTest.)
TEST_F(ScreensTest, TheTimePanelIsFiftyUnlessItsTextNeedsMore)
{
    // Collects the labels whose parent is a status bar, in the order findChildren returns them.
    const auto panels = [](QWidget* window) {
        QList<QLabel*> labels;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (qobject_cast<QStatusBar*>(label->parentWidget()))
                labels << label;
        return labels;
    };
    auto* w = open<TFrm_CheckList>();
    QCoreApplication::processEvents();
    const QList<QLabel*> work = panels(w);
    // The check window's status bar has four label panels; the fourth is the time.
    ASSERT_EQ(work.size(), 4);
    EXPECT_EQ(work[3]->minimumWidth(), 50);
    // The panel may grow past its minimum of 50, but never below its text's drawn width.
    EXPECT_GE(work[3]->width(), work[3]->fontMetrics().horizontalAdvance(work[3]->text())) << "the time is not cut";
}

}  // namespace
}  // namespace carewick::test
