#pragma once
// The monthly entry window of one report type (see EntryLayout): the report
// header in data-bound editors over QBill, the section rows in an unbound
// text grid (Adv) that only Save writes to QList. It fills a new report with
// the sections of its department, works out totals and rates (Calculate),
// pages through the reports, finds one by number, deletes one and prints one
// with its type's template.
//
// The grid is a working copy, so the window guards it:
//  - Save writes header, DelQListRec and every row in one transaction, and
//    refuses without a current report, after rows failed to load, or when a
//    figure cell is neither empty nor a number; a report number another
//    user took meanwhile is drawn again;
//  - while the header or the grid holds unsaved edits, New and Print refuse
//    ("先保存数据！"); moving, finding, deleting and closing ask whether to
//    save, discard or stay;
//  - load, move, find, delete and print failures are shown.
//
// Created by the report chooser (its Qry_Querys row gives the type and the
// template) and shown modally; it frees itself when closed.
#include "EntryLayout.h"
#include "TFrm_Base.h"

#include <QStringList>

#include <memory>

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

class StatToolBar;

class TFrm_MonthEntry : public framework::TFrm_Base {
    Q_OBJECT
public:
    /// querys: the chooser's list of report types, on the row of this window's type.
    TFrm_MonthEntry(const EntryLayout& layout, platform::Dataset* querys, QWidget* parent = nullptr);
    ~TFrm_MonthEntry() override;

    const EntryLayout& entryLayout() const { return m_layout; }
    platform::TextGrid* grid() const { return Adv; }
    platform::Dataset* reports() const { return Qry_Qbill; }

    // Tool bar and pop-up menus.
    void Tbtn_NewClick();
    void Tbtn_SaveClick();
    void Tbtn_PriorClick();
    void Tbtn_NextClick();
    void Tbtn_DeleteClick();
    void Tbtn_CalculateClick();
    void Tbtn_PrintClick();
    void N5Click();   ///< 编号查找
    void AddSubItem();
    void DeleteSubItem();

    /// Report number -> grid rows; true when they were read. A failure is
    /// shown, leaves the grid empty and blocks Save until rows load again.
    bool LoadReportLines(const QString& sID);
    /// Whether the header or the grid holds edits not saved yet.
    bool hasUnsavedEdits() const;

protected:
    void InitData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    QAction* addTool(const QString& name, const QString& caption, int glyph, void (TFrm_MonthEntry::*handler)());
    void buildHeader(QWidget* panelParent);
    void writeGridCaptions();
    void Qry_QbillAfterInsert(platform::Dataset& DataSet);

    /// Calculate; false when the day count stopped it (message shown).
    bool calculate();
    /// Save; true when everything was written.
    bool save();
    /// The first figure cell that is neither empty nor a number, as a message; "" when none.
    QString badFigureCell() const;
    /// Asks to save, discard or stay before the grid is replaced; true to go on.
    bool settleUnsavedEdits();
    void discardEdits();
    void showCurrentReport();
    void clearDataRows();
    QList<QStringList> dataRows() const;
    QString currentID() const;
    QString reportTypeValue(const QString& field) const;

    const EntryLayout& m_layout;
    std::unique_ptr<StatToolBar> m_tools;
    platform::Dataset* m_querys;
    platform::Dataset* Qry_Qbill;
    platform::Dataset* Qry_Qlist;
    platform::Dataset* Qry_Section;
    platform::Dataset* Qry_W;
    platform::report::Report* Rep_Q;
    QToolBar* ToolBar1 = nullptr;
    QMenu* PP_Add = nullptr;
    QMenu* PP_Delete = nullptr;
    QMenu* PP_Bind = nullptr;
    platform::DbLineEdit* Txt_nDay = nullptr;
    platform::TextGrid* Adv = nullptr;
    bool m_linesLoaded = true;
};

}  // namespace statfold
