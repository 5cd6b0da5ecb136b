#pragma once
// The monthly entry window of one report type (see EntryLayout): the report
// header in data-bound editors over the session's report list, the section
// rows in an unbound text grid (Adv) that only Save writes to QList. It
// fills a new report with the sections of its department, works out totals
// and rates (Calculate), pages through the reports, finds one by number,
// deletes one and prints one with its type's template. The report rules are
// the session's (MonthReportSession); the window keeps the grid, the
// commands, the questions and the messages.
//
// While the header or the grid holds unsaved edits, New and Print refuse
// ("先保存数据！"); moving, finding and closing ask whether to save, discard
// (the report shown is read back) or stay. Delete asks once: a stored report
// goes with its rows, a new one is only discarded. Every command runs
// through the guarded path: a failure is shown once and the window stays.
//
// Created by the report chooser (its Qry_Querys row gives the type and the
// template) and shown modally; it frees itself when closed.
#include "EntryLayout.h"
#include "TFrm_Base.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QToolBar;

namespace platform {
class Dataset;
class DbLineEdit;
class TextGrid;
namespace report {
class Report;
}
}  // namespace platform

namespace statfold {

class FigureCellDelegate;
class MonthReportSession;
struct ReportRow;

class TFrm_MonthEntry : public framework::TFrm_Base {
    Q_OBJECT
public:
    /// querys: the chooser's list of report types, on the row of this window's type.
    TFrm_MonthEntry(const EntryLayout& layout, platform::Dataset* querys, QWidget* parent = nullptr);
    ~TFrm_MonthEntry() override;

    const EntryLayout& entryLayout() const { return m_layout; }
    platform::TextGrid* grid() const { return Adv; }
    platform::Dataset* reports() const { return Qry_Qbill; }
    MonthReportSession& session() const { return *m_session; }

    // Tool bar and pop-up menus.
    void Tbtn_NewClick();
    void Tbtn_SaveClick();
    void Tbtn_PriorClick();
    void Tbtn_NextClick();
    void Tbtn_DeleteClick();
    void Tbtn_CalculateClick();
    void Tbtn_PrintClick();
    void N5Click();   ///< 编号查找
    /// Opens the 辅助功能 menu under its button.
    void showBindMenu();
    void AddSubItem();
    void DeleteSubItem();

    /// Whether the header or the grid holds edits not saved yet.
    bool hasUnsavedEdits() const;

protected:
    void InitData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    /// The handler as a command: the cell being edited is committed first.
    std::function<void()> command(void (TFrm_MonthEntry::*handler)());
    /// What every command does first: commits the cell and the header
    /// editor being typed in; false when the header editor refused.
    bool prepareCommand();
    /// Ends an open cell editor, keeping what it holds; false when the
    /// figure rule refused it (the message was shown, the cell kept its text).
    bool commitCellEdit();
    /// Takes the text of the header editor being typed in; false when it was
    /// refused (the editor said why: the command does not run).
    bool commitHeaderEdit();
    void buildHeader(QWidget* panelParent);
    void writeGridCaptions();

    /// The session's rows in the grid (rows from firstDataRow on).
    void showRows();
    /// The grid rows as numbers; nothing, with a message naming the first
    /// figure cell the figure rule refuses, when there is one.
    std::optional<QList<ReportRow>> gridRows() const;
    /// Why the day count cannot be used ("" when it can, or without one).
    QString dayCountRefusal() const;
    /// Why the grid's figures cannot be worked out: the first one out of range ("" when none).
    QString figureRefusal() const;
    /// Calculate; false when the day count or a figure stopped it (message shown).
    bool calculate();
    /// Save; true when everything was written (else the message was shown).
    bool save();
    /// Asks to save, discard or stay before the report shown is left; true to go on.
    bool settleUnsavedEdits();
    /// Runs a command on the report shown, then shows the rows the session holds.
    /// Edits in the grid stay when the command failed.
    void runOnReport(const std::function<void()>& command, const QString& errorTitle);
    QString reportTypeValue(const QString& field) const;

    const EntryLayout& m_layout;
    platform::Dataset* m_querys;
    MonthReportSession* m_session;
    platform::Dataset* Qry_Qbill;
    platform::Dataset* Qry_Qlist;
    platform::report::Report* Rep_Q;
    QToolBar* ToolBar1 = nullptr;
    QMenu* PP_Add = nullptr;
    QMenu* PP_Delete = nullptr;
    QMenu* PP_Bind = nullptr;
    QAction* m_bind = nullptr;
    platform::DbLineEdit* Txt_nDay = nullptr;
    platform::TextGrid* Adv = nullptr;
    FigureCellDelegate* m_figureCells = nullptr;
};

}  // namespace statfold
