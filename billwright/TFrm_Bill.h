#pragma once
// The bill window both kinds of bill share (TFrm_CBill: outpatient
// receipts, TFrm_PayBill: discharge bills): a header of one CBill row, a
// grid of its CList lines, and the commands that start, save, delete, move
// between and print bills. A BillKind describes the kind; the subclasses add
// their header editors and grid columns and, for the outpatient receipt,
// the per-section print data.
//
// The bill's rules (saving, numbering, totals, deleting, the lines of a new
// bill) live in BillSession; the window adds the commands, the editors, the
// pickers and the messages.
//
// Opening: create the window (no parent needed) and hand it to
// Frm_MDI->ShowMdiChild (a browsing window), or to ShowOneBill (one bill,
// modally, as ViewBill opens it). The data opens on
// the first activation (InitData); when it cannot (another program holds
// the database), the window says so and every command tries again.
#include "BillContext.h"
#include "BillKind.h"
#include "BillReportVariables.h"
#include "TFrm_Base.h"

#include "ButtonEdit.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QAction;
class QGridLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace platform {
class Connection;
class DataGrid;
class Dataset;
class DbButtonEdit;
class DbDateEdit;
class DbLineEdit;
class DbMemo;
class DbNavigator;
struct GridColumn;
namespace report {
class Report;
}
}  // namespace platform

namespace framework {
class TFrm_BaseMDI;
}

namespace billwright {

class BillSession;

class TFrm_Bill : public framework::TFrm_Base {
    Q_OBJECT
public:
    ~TFrm_Bill() override;

    const BillKind& kind() const { return m_kind; }
    /// The bills and lines the window shows, and their rules.
    BillSession& session() const { return *m_session; }

    // --- properties -------------------------------------------------------------
    /// The number of the bill whose lines the grid shows.
    const QString& sBillID() const;
    /// Stores the number and reads that bill's lines.
    virtual void SetBillID(const QString& value);

    platform::DataGrid* GridView = nullptr;  ///< the line grid's view Grd_ListDBTableView1
    QString sBillTable;                      ///< "CBill"
    QString sListTable;                      ///< "CList"
    QString sIDPrefix;                       ///< number prefix: letters + machine id + "_"
    int nIDWidth = 0;                        ///< digits of the number's counter
    QString sDesignReport;                   ///< template "报表设计" opens
    /// An extra condition of the bill query, written by the program (never
    /// user input); read at the first activation only.
    QString sBillFilter;

    /// Limits the window to the one bill of this number (a bound value).
    /// Must be called before the first activation.
    void SetBillOnly(const QString& billNumber);
    /// Shows a new window limited to one bill, modally over the main window
    /// (the main window's ViewBill / ViewPayBill); true: it was shown.
    static bool ShowOneBill(framework::TFrm_BaseMDI& owner, TFrm_Bill* window, const QString& billNumber);

    // --- components (named as objectName too) ---------------------------------------
    platform::Dataset* Qry_Bill = nullptr;
    platform::Dataset* Qry_List = nullptr;
    platform::Dataset* Qry_R = nullptr;
    platform::Dataset* Qry_ListSum = nullptr;
    platform::report::Report* Rpt_Main = nullptr;

    // --- operations -------------------------------------------------------------------
    /// Labels, widths and visibility of the line fields; grid captions follow them.
    void SetListLabels(platform::Dataset* query);
    /// Header picker for a button editor; true when a row was picked.
    bool SelectClick(platform::ButtonEdit& editor);
    /// The button in a line cell: picks the focused line's item again with
    /// the picker of its kind.
    void pListButtonClick();
    /// Drug / service picker for a new line or the focused one; true when a
    /// line was filled.
    bool EditSaleList(bool insertNew);
    bool EditPayList(bool insertNew);
    /// The grid's value of a row in the column bound to the field; Empty
    /// without such a column. Errors are raised with the tag [GetCellValue].
    QVariant GetCellValue(int row, const QString& field) const;
    /// Refreshes the money of the line being edited and returns the sum of
    /// every line's money. An error is shown and the sum counts 0.
    double CalcListMoney();
    /// The bill total: the lines plus the header amounts. Raises KtError
    /// ("[CalcAllMoney]…") when it cannot be computed; never a made-up 0.
    double CalcAllMoney();

    // --- commands -----------------------------------------------------------------------
    void cmd_AddClick();
    void cmd_SaveClick();
    void cmd_DeleteClick();
    void cmd_UpClick();
    void cmd_DownClick();
    void cmd_PrintClick();
    void cmd_QuitClick();
    void Mnu_CBill_EditBillClick();
    void Mnu_CBill_DelBillClick() { cmd_DeleteClick(); }
    void Mnu_CBill_CalcClick();
    void N2Click();  ///< 报表设计: the designer on sDesignReport
    /// The variables the window's report answers, for the designer's field list.
    /// Header editors in the data module's editor style (StyleController).
    void styleHeaderEditors();
    QStringList ReportVariableNames();
    void Mnu_CBill_AddItemClick() { EditSaleList(true); }
    void Mnu_CBill_AddPayClick() { EditPayList(true); }
    /// Ctrl+Del: removes the focused line, drug or service, once the clerk
    /// said yes; a stored bill's total goes with it.
    void Mnu_CBill_DelItemClick();
    void PM_Print_ListClick();
    /// Answers a template variable; nullopt leaves it unanswered.
    std::optional<QVariant> Rpt_MainGetValue(const QString& name);

    /// The close query: with an unsaved bill or line it asks whether to save
    /// (Yes), discard (No) or keep the window open (Cancel). When the window
    /// may close, the empty lines of the bills it showed are removed. True
    /// when the window may close. The main window's "close all" reaches it
    /// through the window's close event.
    bool FormCloseQuery();
    /// True when the bill or a line holds changes not saved yet.
    bool hasUnsavedChanges() const;

protected:
    TFrm_Bill(const BillKind& kind, BillContext context, QWidget* parent);
    /// Builds the window from the subclass's parts; its constructor calls it last.
    void FormCreate();

    void InitData() override;
    void closeEvent(QCloseEvent* event) override;

    /// The subclass's header editors, placed into the header panel's grid.
    virtual void BuildHeader(QGridLayout* layout) = 0;
    /// The grid's columns in their order.
    virtual QList<platform::GridColumn> ListColumns() const = 0;
    /// A grid column named Grd_ListDBTableView1 + name, showing the field.
    static platform::GridColumn ListColumn(const char* name, const char* field);
    /// Runs at the end of the first activation (opens extra lists).
    virtual void OpenExtraData() {}
    /// Prepares extra print data for a bill; false stops the print (the
    /// subclass has shown why).
    virtual bool PreparePrint(const QString& number);
    /// Extra check items of the window menu and the print drop-down.
    virtual void AddMenuOptions(QMenu* menu) { Q_UNUSED(menu) }
    virtual void AddPrintOptions(QMenu* menu) { Q_UNUSED(menu) }
    /// Whether a print previews first, and shows the print dialog first.
    virtual bool PreviewFirst() const = 0;
    virtual bool PrintDialogFirst() const { return true; }

    // Header editors, made by the subclass through these helpers.
    QLineEdit* MakeLineEdit(const char* name, const QString& field, bool readOnly = false);
    platform::DbDateEdit* MakeDateEdit(const char* name, const QString& field, bool timeKept);
    /// A header picker on a table; its button runs the handler, else SelectClick.
    platform::DbButtonEdit* MakePickEdit(const char* name, const QString& field, const QString& table,
                                         platform::ButtonEdit::ButtonHandler handler = {});
    platform::DbMemo* MakeMemo(const char* name, const QString& field);
    /// Puts a label and its editor into the header grid at a row and a
    /// label/editor pair; the editor may stretch over further pairs.
    void PlaceEditor(QGridLayout* layout, int row, int pair, const QString& label, QWidget* editor, int pairs = 1);
    /// A check item in a menu, named so, after a separator when asked.
    QAction* AddCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked,
                          bool separatorBefore = false);

    const BillContext& context() const { return m_context; }
    /// The queries the report variables are answered from.
    virtual BillReportVariables::Sources VariableSources();

private:
    /// Opens the bills and the lines (the first activation, and every
    /// command again while that failed).
    void openData();
    /// Grows the window of one bill (SetBillOnly) to show its lines whole.
    void showBillWhole();
    /// True when the window's data is open, opening it now when an earlier
    /// try failed (another program held the database, say): a window never
    /// stays dead. False, after saying why, while it still cannot be opened.
    bool dataOpened();
    void buildReport();
    void buildMenu(QMenuBar* bar);
    void buildGrid(QWidget* host);
    void Grd_ListDBTableView1Editing();
    bool EditList(bool drug, bool insertNew);
    void showBillRow(int step);
    void printBill(const QString& templateName, bool merged);
    void readSummary(const QString& number);
    QString shownNumber() const;

    BillKind m_kind;
    BillContext m_context;
    BillSession* m_session = nullptr;
    QString m_billOnly;

    QMenuBar* Mnu_Main = nullptr;
    QMenu* Mnu_CBill = nullptr;
    QMenu* PM_Print = nullptr;
    QAction* Mnu_CBill_AutoAdd = nullptr;
    QAction* Mnu_CBill_AutoPrint = nullptr;
    QWidget* Panel_Bill = nullptr;
    QLineEdit* txt_sID = nullptr;
    platform::DbNavigator* m_lineNavigator = nullptr;
};

}  // namespace billwright
