/*
 * Edits monthly report headers and their rows in one window whose grid, captions and header fields
 * come from an EntryLayout. A MonthReportSession owns the report dataset Qry_Qbill and the rows;
 * the window paints the session's rows into the TextGrid Adv, turns grid text back into ReportRow
 * values on save, and reports each grid change through markRowsEdited so the session knows of
 * unsaved changes. Commands first commit the cell and header editors being typed in
 * (prepareCommand) and stop if either refuses. Moves, lookups and closing settle unsaved edits
 * first; session work runs in runOnReport, which repaints the grid from the session.
 */
#include "TFrm_MonthEntry.h"

#include "FigureCellDelegate.h"
#include "FigureRule.h"
#include "MonthReportPrint.h"
#include "MonthReportSession.h"
#include "ReportLines.h"
#include "ReportTypePicker.h"
#include "StatFormulas.h"

#include "ChildWindowHost.h"
#include "CommandBars.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "DbLineEdit.h"
#include "DbLookupComboBox.h"
#include "DialogService.h"
#include "EditorPanel.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "MainQuery.h"
#include "PlainMessage.h"
#include "Report.h"
#include "TFrm_BaseMDI.h"
#include "TextGrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace statfold {

namespace {

using platform::DialogButton;
using platform::DialogIcon;

const QString kSaveFirst = QStringLiteral("先保存数据！");

using framework::MenuItem;
using platform::Glyph;

// ToolBar1; each command first takes what is being typed (prepareCommand).
const MenuItem kTools[] = {
    {.name = "Tbtn_New", .caption = "&N新建", .command = &TFrm_MonthEntry::Tbtn_NewClick, .glyph = Glyph::New},
    {.name = "Tbtn_Save", .caption = "&S保存", .command = &TFrm_MonthEntry::Tbtn_SaveClick, .glyph = Glyph::Save},
    {.name = "Tbtn_Prior",
     .caption = "后退",
     .command = &TFrm_MonthEntry::Tbtn_PriorClick,
     .separatorBefore = true,
     .glyph = Glyph::Prior},
    {.name = "Tbtn_Next", .caption = "前进", .command = &TFrm_MonthEntry::Tbtn_NextClick, .glyph = Glyph::Next},
    {.name = "Tbtn_Delete", .caption = "删除", .command = &TFrm_MonthEntry::Tbtn_DeleteClick, .glyph = Glyph::Delete},
    {.name = "Tbtn_Calculate",
     .caption = "计算",
     .command = &TFrm_MonthEntry::Tbtn_CalculateClick,
     .separatorBefore = true,
     .glyph = Glyph::Refresh},
    {.name = "Tbtn_Print", .caption = "&P打印", .command = &TFrm_MonthEntry::Tbtn_PrintClick, .glyph = Glyph::Print},
    // A click opens the menu; Alt+B too, from wherever the focus is.
    {.name = "cmd_Bind", .caption = "&B辅助功能", .command = &TFrm_MonthEntry::showBindMenu, .glyph = Glyph::Settings},
};
// Leaving the window takes nothing first: its question does that.
const MenuItem kQuitTool[] = {
    {.name = "Tbtn_Quit", .caption = "&Q返回上级", .command = &QWidget::close, .separatorBefore = true, .glyph = Glyph::Quit},
};
// Without accelerators (EntryLayout::accelerators) these show their captions alone.
const char* const kAcceleratedTools[] = {"Tbtn_New", "Tbtn_Save", "Tbtn_Print"};

// Gathers the new report type and, when the main window exists, its registered and user names for
// the session.
MonthReportSetup setupFor(const QString& newReportType)
{
    MonthReportSetup setup;
    setup.newReportType = newReportType;
    if (framework::Frm_MDI) {
        setup.regName = framework::Frm_MDI->sRegName;
        setup.userName = framework::Frm_MDI->sUserName;
    }
    return setup;
}

}  // namespace

TFrm_MonthEntry::TFrm_MonthEntry(const EntryLayout& layout, platform::Dataset* querys, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V2, parent), m_layout(layout), m_querys(querys)
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QString::fromUtf8(layout.caption));
    resize(1000, 640);

    // The type in m_querys's current row at this moment becomes the type of new reports; with no
    // open dataset or current row it is empty.
    m_session = new MonthReportSession(layout, setupFor(reportTypeValue(QStringLiteral("sID"))), this);
    // Qry_Qbill is the session's dataset; the header editors built later bind to it.
    Qry_Qbill = m_session->reports();
    Qry_Qlist = masterdata::NewMainQuery(QStringLiteral("Qry_Qlist"), this, QStringLiteral("select * from QList"));
    Rep_Q = new platform::report::Report(this);
    Rep_Q->setObjectName(QStringLiteral("Rep_Q"));

    buildToolBar();
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(2, 2, 2, 2);
    layoutBox->addWidget(ToolBar1);
    buildHeader(this);

    Adv = new platform::TextGrid(layout.columns, layout.firstDataRow, this);
    Adv->setObjectName(QStringLiteral("Adv"));
    // widths must hold at least layout.columns entries.
    for (int c = 0; c < layout.columns; ++c)
        Adv->setColumnWidth(c, layout.widths[std::size_t(c)]);
    Adv->setFixedColumnLook(0, QColor(QString::fromLatin1(layout.fixedColumnColour)));
    // Unless everything is centred, columns from 20 on are left-aligned and the rest centred.
    if (!layout.centreAll) {
        for (int c = 0; c < layout.columns; ++c)
            Adv->setColumnAlignment(c, c >= 20 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    // A typed figure reaches its cell only when the figure rule takes it.
    m_figureCells = new FigureCellDelegate(
        2, [this](int column, int row, const QString& text) { return m_session->cellRefusal(Adv->rowTexts(row), column, text); },
        [](const QString& message) { framework::ShowPlainMessage(message); }, Adv);
    Adv->setItemDelegate(m_figureCells);
    // Each finished cell edit marks the rows as edited, so leaving, new and print see unsaved
    // changes.
    framework::ConnectCommand(Adv, &platform::TextGrid::cellEdited, this, [this] { m_session->markRowsEdited(); });
    layoutBox->addWidget(Adv, 1);
}

TFrm_MonthEntry::~TFrm_MonthEntry() = default;

// Wraps a handler so it runs only after prepareCommand succeeds; the popup menu items are
// connected through it.
std::function<void()> TFrm_MonthEntry::command(void (TFrm_MonthEntry::*handler)())
{
    return [this, handler] {
        if (prepareCommand())
            (this->*handler)();
    };
}

bool TFrm_MonthEntry::prepareCommand()
{
    // The cell goes before the header, and && stops at the first refusal, so at most one message
    // appears.
    return commitCellEdit() && commitHeaderEdit();
}

bool TFrm_MonthEntry::commitHeaderEdit()
{
    // A key or a tool button leaves the focus where it is: the editor's text
    // is taken now, as leaving it would, so its message (if any) comes
    // before the command and is the only one.
    auto* editor = qobject_cast<QLineEdit*>(focusWidget());
    if (!editor || !editor->hasFocus() || editor->isReadOnly())
        return true;
    const QString typed = editor->text();
    emit editor->editingFinished();
    return editor->text() == typed;  // a refused text was replaced by the stored value
}

bool TFrm_MonthEntry::commitCellEdit()
{
    // The figure still being typed in a cell counts, as if the cell had been left.
    QWidget* editor = Adv->indexWidget(Adv->currentIndex());
    if (!editor)
        return true;
    // Clears an earlier refusal flag so the check after the commit sees only this commit's result.
    m_figureCells->takeRefused();
    emit m_figureCells->commitData(editor);
    emit m_figureCells->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_figureCells->takeRefused();
}

void TFrm_MonthEntry::showBindMenu()
{
    const QWidget* button = ToolBar1->widgetForAction(m_bind);
    // The menu pops up just below the bind button's bottom-left corner.
    PP_Bind->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TFrm_MonthEntry::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    const QList<QAction*> tools =
        framework::AddWindowTools(*this, ToolBar1, kTools, {}, [this] { return prepareCommand(); });
    framework::AddWindowTools(*this, ToolBar1, kQuitTool);
    if (!m_layout.accelerators) {
        for (const char* name : kAcceleratedTools) {
            auto* action = ToolBar1->findChild<QAction*>(QString::fromLatin1(name));
            action->setText(action->text().mid(2));  // "&N新建" → "新建"
            // The shortcut is cleared together with the mnemonic.
            action->setShortcut(QKeySequence());
        }
    }

    // MenuButtonPopup keeps the button's own command and adds a drop-down arrow; InstantPopup
    // opens the menu on any click.
    auto withMenu = [this](QAction* action, QMenu* menu, QToolButton::ToolButtonPopupMode mode) {
        action->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action)))
            button->setPopupMode(mode);
    };
    auto menuItem = [this](QMenu* menu, const QString& name, const QString& caption,
                           void (TFrm_MonthEntry::*handler)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        // Menu items go through command(), so they too commit what is being typed first.
        framework::ConnectCommand(item, &QAction::triggered, this, command(handler));
    };

    PP_Add = new QMenu(this);
    PP_Add->setObjectName(QStringLiteral("PP_Add"));
    menuItem(PP_Add, QStringLiteral("N1"), QStringLiteral("新增报表"), &TFrm_MonthEntry::Tbtn_NewClick);
    menuItem(PP_Add, QStringLiteral("N2"), QStringLiteral("增加子条目"), &TFrm_MonthEntry::AddSubItem);
    withMenu(tools.at(0), PP_Add, QToolButton::MenuButtonPopup);
    PP_Delete = new QMenu(this);
    PP_Delete->setObjectName(QStringLiteral("PP_Delete"));
    menuItem(PP_Delete, QStringLiteral("N3"), QStringLiteral("删除报表"), &TFrm_MonthEntry::Tbtn_DeleteClick);
    menuItem(PP_Delete, QStringLiteral("N4"), QStringLiteral("删除报表子项目"), &TFrm_MonthEntry::DeleteSubItem);
    withMenu(tools.at(4), PP_Delete, QToolButton::MenuButtonPopup);
    m_bind = tools.at(7);
    PP_Bind = new QMenu(this);
    PP_Bind->setObjectName(QStringLiteral("PP_Bind"));
    menuItem(PP_Bind, QStringLiteral("N5"), QStringLiteral("编号查找"), &TFrm_MonthEntry::N5Click);
    withMenu(m_bind, PP_Bind, QToolButton::InstantPopup);
}

void TFrm_MonthEntry::buildHeader(QWidget* panelParent)
{
    auto* panel = new masterdata::EditorPanel(Qry_Qbill, 4, panelParent);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The report number is shown but can't be edited.
    panel->addLine(QStringLiteral("Txt_sID"), QStringLiteral("报表编号"), QStringLiteral("sID"))->setEnabled(false);
    panel->addDate(QStringLiteral("Dat_Date"), QStringLiteral("报表日期"), QStringLiteral("dDate"));
    // Txt_nDay stays null without a day count; each use checks hasDayCount or the pointer first.
    if (m_layout.hasDayCount)
        Txt_nDay = panel->addLine(QStringLiteral("Txt_nDay"), QStringLiteral("当月天数"), QStringLiteral("nDay"));
    auto* type = panel->addLookup(QStringLiteral("Lbx_sUseage"), QStringLiteral("报表名称"), QStringLiteral("sUseage"),
                                  m_querys, QStringLiteral("sID"), {QStringLiteral("sName")}, {});
    // The type is fixed by the session and only shown.
    type->setEnabled(false);
    panel->addLine(QStringLiteral("Txt_Title"), QStringLiteral("报表标题"), QStringLiteral("sTitle"));
    panel->addLine(QStringLiteral("Txt_sName"), QStringLiteral("使用单位"), QStringLiteral("sCompany"));
    panel->addLine(QStringLiteral("Txt_sUser"), QStringLiteral("制表人"), QStringLiteral("sInputer"));
    panel->addLine(QStringLiteral("Txt_sComment"), QStringLiteral("备注"), QStringLiteral("sComment"));
    // The panel goes between the tool bar and the grid, which the constructor adds next.
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
}

void TFrm_MonthEntry::writeGridCaptions()
{
    // Row 0 holds the captions from column 1: captions[0] goes to column 1, so captions needs
    // columns - 1 entries.
    for (int c = 1; c < m_layout.columns; ++c)
        Adv->setCell(c, 0, QString::fromUtf8(m_layout.captions[std::size_t(c - 1)]));
    // A layout whose data start at row 2 numbers the figure columns in row 1: column 2 shows 0,
    // column 3 shows 1.
    if (m_layout.firstDataRow == 2) {
        for (int c = 2; c < m_layout.columns; ++c)
            Adv->setCell(c, 1, QString::number(c - 2));
    }
    Adv->resizeRowToContents(0);
}

void TFrm_MonthEntry::InitData()
{
    framework::TFrm_Base::InitData();
    writeGridCaptions();
    if (m_layout.centreAll)
        Adv->centreAllCells();
    // Maximised only when hosted in a QDialog frame.
    if (auto* frame = qobject_cast<QDialog*>(platform::ChildWindowHost::frameOf(this)))
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    runOnReport([this] { m_session->open(); }, QString());
}

QString TFrm_MonthEntry::reportTypeValue(const QString& field) const
{
    // Empty when the type list isn't open or has no current row.
    if (!m_querys || !m_querys->isOpen() || !m_querys->hasCurrent())
        return QString();
    return m_querys->value(field).toString();
}

void TFrm_MonthEntry::showRows()
{
    const QList<ReportRow>& rows = m_session->rows();
    // Rows above firstDataRow are the caption rows, which stay; the data rows are replaced
    // wholesale.
    Adv->setRowCount(m_layout.firstDataRow + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        Adv->setRowTexts(m_layout.firstDataRow + i, rows[i].texts());
    // The grid now matches the session, so its own modified flag is cleared.
    Adv->setModified(false);
}

// Example: a save that fails while edits are unsaved keeps the typed grid; a failed move with
// nothing unsaved still repaints.
void TFrm_MonthEntry::runOnReport(const std::function<void()>& command, const QString& errorTitle)
{
    // Unless the command failed while the grid holds the only copy of the edits.
    if (framework::RunCommand(command, errorTitle) || !m_session->hasUnsavedChanges())
        showRows();
}

std::optional<QList<ReportRow>> TFrm_MonthEntry::gridRows() const
{
    // Columns 0 and 1 go to sV1 and sV2; columns from 2 on become the row's figures.
    QList<ReportRow> rows;
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r) {
        ReportRow row;
        row.sV1 = Adv->cell(0, r);
        row.sV2 = Adv->cell(1, r);
        const QStringList texts = Adv->rowTexts(r);
        for (int c = 2; c < m_layout.columns; ++c) {
            const QString text = figures::cleaned(texts.value(c));
            // Each figure is rechecked by the same rule as typing; the first refusal stops the
            // whole save with one message and no rows.
            if (const QString refusal = m_session->cellRefusal(texts, c, text); !refusal.isEmpty()) {
                framework::ShowPlainMessage(refusal + QStringLiteral("\r报表没有保存。"));
                return std::nullopt;
            }
            // An empty cleaned text gives no value, not zero.
            row.figures.push_back(text.isEmpty() ? std::nullopt : std::optional<double>(formulas::toNum(text)));
        }
        rows << row;
    }
    return rows;
}

bool TFrm_MonthEntry::hasUnsavedEdits() const
{
    return m_session->hasUnsavedChanges();
}

void TFrm_MonthEntry::Tbtn_NewClick()
{
    // A new report needs the current edits saved first; nothing is asked.
    if (hasUnsavedEdits()) {
        framework::ShowPlainMessage(kSaveFirst);
        return;
    }
    // The session says which step failed: the sections, or the new number.
    runOnReport([this] { m_session->startNew(); }, QString());
}

QString TFrm_MonthEntry::dayCountRefusal() const
{
    // Without a day count there is nothing to refuse.
    return m_layout.hasDayCount ? MonthReportSession::dayCountRefusal(Txt_nDay->text()) : QString();
}

QString TFrm_MonthEntry::figureRefusal() const
{
    // Rows are checked top to bottom and only the first refusal is returned.
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r) {
        const QString refusal = m_session->figureRefusal(Adv->rowTexts(r));
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool TFrm_MonthEntry::calculate()
{
    // The day count is checked before each row: with no row there is nothing to say.
    if (Adv->rowCount() <= m_layout.firstDataRow)
        return true;
    QString refusal = dayCountRefusal();
    if (refusal.isEmpty())
        refusal = figureRefusal();
    if (!refusal.isEmpty()) {
        framework::ShowPlainMessage(refusal);
        return false;
    }
    const QString day = Txt_nDay ? Txt_nDay->text() : QString();
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r) {
        QStringList row = Adv->rowTexts(r);
        const QStringList before = row;
        if (m_layout.hasDayCount)
            formulas::calculateWardRow(row, day);
        else
            formulas::calculateOutpatientRow(row);
        // Only a row the formulas changed is written back and marked edited, so recalculating
        // unchanged figures leaves the report saved.
        if (row != before) {
            Adv->setRowTexts(r, row);
            m_session->markRowsEdited();
        }
    }
    return true;
}

void TFrm_MonthEntry::Tbtn_CalculateClick()
{
    calculate();
}

bool TFrm_MonthEntry::save()
{
    // The session's own refusal wins; the on-screen checks run only when it has none, and only
    // they get the not-saved suffix.
    QString refusal = m_session->saveRefusal();
    if (refusal.isEmpty()) {
        // What is typed on screen, not yet in the header or the rows.
        refusal = dayCountRefusal();
        if (refusal.isEmpty())
            refusal = figureRefusal();
        if (!refusal.isEmpty())
            refusal += QStringLiteral("\r报表没有保存。");
    }
    if (!refusal.isEmpty()) {
        framework::ShowPlainMessage(refusal);
        return false;
    }
    // Calculation runs before the grid is read so derived figures are saved; its result goes
    // unchecked because the same refusals were just tested.
    calculate();
    const std::optional<QList<ReportRow>> rows = gridRows();
    if (!rows)
        return false;
    // True only when the session's save finished without failure.
    return framework::RunCommand([&] { m_session->save(*rows); }, QStringLiteral("写入QList数据出错！"));
}

void TFrm_MonthEntry::Tbtn_SaveClick()
{
    save();
}

bool TFrm_MonthEntry::settleUnsavedEdits()
{
    if (!hasUnsavedEdits())
        return true;
    // The answer goes to the session, which may save through save(); settled stays false if that
    // fails.
    const platform::LeaveAnswer answer = platform::dialogs().askToLeave(QStringLiteral("报表"), QStringLiteral("离开"));
    bool settled = false;
    framework::RunCommand([&] { settled = m_session->settle(answer, [this] { return save(); }); });
    if (answer == platform::LeaveAnswer::Discard)
        showRows();  // the report shown was read back: the grid shows it, not the dropped rows
    return settled;
}

void TFrm_MonthEntry::Tbtn_PriorClick()
{
    // With no report there is nothing to move to; a kept edit cancels the move.
    if (Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    // -1 moves back, 1 forward.
    runOnReport([this] { m_session->move(-1); }, QStringLiteral("移动报表出错！"));
}

void TFrm_MonthEntry::Tbtn_NextClick()
{
    if (Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    runOnReport([this] { m_session->move(1); }, QStringLiteral("移动报表出错！"));
}

void TFrm_MonthEntry::N5Click()
{
    if (Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    const std::optional<QString> input =
        platform::dialogs().inputText(QStringLiteral("请输入要查找的编号："), QStringLiteral("系统将查找您输入的编号"), QString());
    // Cancel or an empty number does nothing.
    if (!input || input->isEmpty())
        return;
    // found starts true, so a failing lookup shows only its error, not the not-found message too.
    bool found = true;
    runOnReport([&] { found = m_session->find(*input); }, QStringLiteral("查找编号出错！"));
    if (!found)
        platform::dialogs().message(
            QStringLiteral("找不到编号[%1]").arg(MonthReportSession::paddedNumber(*input)), QStringLiteral("找不到"),
            DialogIcon::Question, {DialogButton::Ok});
}

void TFrm_MonthEntry::Tbtn_DeleteClick()
{
    if (!Qry_Qbill->hasCurrent())
        return;
    // The confirmed removal is the session's; no save question is asked first.
    if (!platform::dialogs().confirmDelete(QStringLiteral("该纪录将被永久删除！"), QStringLiteral("确定码？")))
        return;
    runOnReport([this] { m_session->remove(); }, QStringLiteral("删除报表出错！"));
}

void TFrm_MonthEntry::Tbtn_PrintClick()
{
    if (Qry_Qbill->isEmpty())
        return;
    // Printing reads the stored rows, so unsaved grid edits must be saved first.
    if (hasUnsavedEdits()) {
        framework::ShowPlainMessage(kSaveFirst);
        return;
    }
    framework::RunCommand([this] {
        // Rows are reloaded for the session's current report id.
        OpenReportRows(Qry_Qlist, m_session->reportID());
        std::function<QVariant()> dayCount;
        if (m_layout.hasDayCount)
            dayCount = [this] { return QVariant(formulas::toInt(Txt_nDay->text())); };
        PreviewMonthReport(Rep_Q, reportTypeValue(QStringLiteral("sReportFile")), Qry_Qbill, Qry_Qlist, dayCount,
                           this);
    }, QStringLiteral("打印出错！"));
}

void TFrm_MonthEntry::AddSubItem()
{
    if (!Qry_Qbill->hasCurrent())
        return;
    // The picked section's key and name fill columns 0 and 1 of a new row.
    const std::optional<PickedSection> section = PickSectionToAdd(Qry_Qbill->connection(), true);
    if (!section)
        return;
    const int row = Adv->appendRow();
    Adv->setCell(0, row, section->key.toString());
    Adv->setCell(1, row, section->name.toString());
    m_session->markRowsEdited();
    // Only layouts that fill beds copy the count.
    if (!m_layout.fillsBeds)
        return;
    bool ok = false;
    const QVariant& beds = section->beds;
    // Example: beds " 30 " gives 30 in columns 2 and 3; null beds gives 0; "abc" stops with a
    // message and leaves the row with key and name only.
    const long long count = beds.isNull() ? 0 : beds.toString().trimmed().toLongLong(&ok);
    if (!beds.isNull() && !ok) {
        framework::ShowPlainMessage(QStringLiteral("[AddSubItem]增加子项目出错！\r床位数“%1”不是整数。").arg(beds.toString()));
        return;
    }
    Adv->setCell(2, row, QString::number(count));
    Adv->setCell(3, row, QString::number(count));
}

void TFrm_MonthEntry::DeleteSubItem()
{
    const int row = Adv->currentRow();
    // Caption rows and an out-of-range current row are ignored.
    if (row < m_layout.firstDataRow || row >= Adv->rowCount())
        return;
    if (!platform::dialogs().confirmDelete(QStringLiteral("将删除您选中的行，删除不能恢复，确认删除吗？"), QStringLiteral("确认")))
        return;
    // The row leaves only the grid; the session learns of it as an edit to be saved.
    Adv->removeRow(row);
    m_session->markRowsEdited();
}

void TFrm_MonthEntry::closeEvent(QCloseEvent* event)
{
    // So the question knows of the figure being typed; a refused one keeps the window.
    if (!commitCellEdit()) {
        event->ignore();
        return;
    }
    bool leave = false;
    // A failure while settling counts as staying.
    framework::RunCommand([&] { leave = settleUnsavedEdits(); });
    if (!leave) {
        event->ignore();
        return;
    }
    // The base class closes only after the edits were settled.
    framework::TFrm_Base::closeEvent(event);
}

}  // namespace statfold
