#pragma once
// The monthly reports of one type as plain rules, without any widget: the
// report list (Qry_Qbill, QBill rows of the type; the header editors bind
// to it), the section rows of the report shown, and what starting, saving,
// moving between, finding and deleting reports does to them. The entry
// window adds the grid, commands, questions and messages: it asks the
// session and shows rows().
//
// The promises kept here:
//  - rows() are the rows of the report shown, as stored (or as made for a
//    new report); a figure is a number from the moment a row leaves the
//    grid, and is not read from text again;
//  - a report's header and rows are saved, and deleted, together in one
//    transaction; a failure leaves the database as it was, and the header
//    and the edits as they were, so the user can try again;
//  - nothing is saved over a report whose rows could not be read, without
//    a day count (ward), or while no report is current; nor a count that
//    is not a whole number of 0 or more, nor a negative rate, so the saved
//    totals add up;
//  - a new report's number is drawn again on its first save when another
//    station stored that number meanwhile;
//  - discarding changes reads the report shown back from the database, so
//    what is shown is always what would be saved over; discarding or
//    deleting a new report drops only it, never the stored one below it;
//  - moving, finding and starting a new report require that nothing is
//    unsaved (the window settles that first: save or discard).
//
//     MonthReportSession session(WardLayout(), {"00001", "示例医院", "张三"});
//     session.open();                     // the first report and its rows
//     session.startNew();                 // sections of the department, a new number
//     session.save(rowsFromTheGrid);      // header and rows in one go
#include "EntryLayout.h"
#include "ReportLines.h"

#include "Session.h"

#include <QObject>
#include <QString>

#include <functional>

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace statfold {

/// Who makes new reports and of which type.
struct MonthReportSetup {
    QString newReportType;  ///< sUseage of a new report (the chooser's Querys row)
    QString regName;        ///< the registered unit: title and sCompany of a new report
    QString userName;       ///< sInputer of a new report
};

class MonthReportSession : public QObject {
    Q_OBJECT
public:
    MonthReportSession(const EntryLayout& layout, MonthReportSetup setup, QObject* parent = nullptr);
    ~MonthReportSession() override;

    /// QBill rows of the layout's type, in number order.
    platform::Dataset* reports() const { return Qry_Qbill; }
    const EntryLayout& layout() const { return m_layout; }

    /// Opens (or reads again) the report list and shows the current report's rows.
    void open();

    // --- what the window shows ----------------------------------------------------
    /// Number of the current report; "" when there is none.
    QString reportID() const;
    /// The rows of the report shown.
    const QList<ReportRow>& rows() const { return m_rows; }
    /// False after the rows of the report shown could not be read (empty then).
    bool rowsLoaded() const { return m_rowsLoaded; }
    /// True while the current report is new (never saved).
    bool isNew() const;
    /// True when the header or the rows hold changes not saved yet.
    bool hasUnsavedChanges() const;
    /// The rows were changed on screen (typed, calculated, added, removed).
    void markRowsEdited() { m_rowsEdited = true; }

    // --- commands -----------------------------------------------------------------------
    /// Starts a new report with the sections of the layout's department and a
    /// new number. Throws framework::KtError "先保存数据！" while changes are
    /// unsaved, and the layout's section message when the sections cannot be
    /// read (nothing started then). False when the new record's defaults
    /// failed (their message was shown, nothing started).
    bool startNew();
    /// Why save() would refuse, as the message to show; "" when it would not.
    QString saveRefusal() const;
    /// Why a ward report's day count (the text of 当月天数) cannot be used,
    /// as the message to show; "" when it is a whole number of kMinDays to
    /// kMaxDays. A blank or non-whole count is "先确定天数！".
    static QString dayCountRefusal(const QString& day);
    /// Why `text` (cleaned, see FigureRule) cannot stand in grid column
    /// `column` of the row (its cell texts): a count column takes whole
    /// numbers of 0 or more, a rate column numbers of 0 or more; a typed
    /// figure (one Calculate does not write) within formulas::kFigureLimit
    /// too. The message names the row's section and the
    /// column's caption; "" when the text can stand.
    QString cellRefusal(const QStringList& row, int column, const QString& text) const;
    /// Why a grid row (its cell texts) cannot be worked out or saved: the
    /// first typed figure (not one Calculate writes) that cellRefusal
    /// refuses; "" when there is none.
    QString figureRefusal(const QStringList& row) const;
    /// The first figure of `rows` that cellRefusal refuses; "" when none.
    QString rowsRefusal(const QList<ReportRow>& rows) const;
    /// Stores the header and `rows` (the rows shown, as numbers) in one
    /// transaction; they become rows(). Throws framework::KtError with
    /// saveRefusal() or rowsRefusal() when it refuses (nothing written), the
    /// database's error when a write fails.
    void save(const QList<ReportRow>& rows);
    /// Drops the changes: the header's edits; a new report goes. The report
    /// now current is read back from the database.
    void discardChanges();
    /// Before the report shown is left: Save runs `save` (true when it
    /// stored the report), Discard drops the changes, Stay keeps them. True
    /// when the report may be left (always, without unsaved changes).
    bool settle(platform::LeaveAnswer answer, const std::function<bool()>& save);
    /// One report back (step < 0) or on; stays at either end.
    void move(int step);
    /// Makes the report numbered `number` (padded on the left with "0" to 8
    /// characters) current; false, the current report kept, when there is none.
    bool find(const QString& number);
    /// The report number `find` looks for.
    static QString paddedNumber(const QString& number);
    /// Deletes the current report: a stored one with its rows in one
    /// transaction (its header edits go with it; a delete that fails keeps
    /// them), a new one is discarded. The report now current is shown.
    void remove();

private:
    void Qry_QbillAfterInsert(platform::Dataset& DataSet);
    void requireSettled() const;
    QList<ReportRow> departmentSections();
    /// Reads the rows of the current report (none when there is none).
    void showCurrent();
    /// A new report's number, drawn again when another station stored it meanwhile.
    void redrawTakenNumber();

    const EntryLayout& m_layout;
    MonthReportSetup m_setup;
    platform::Dataset* Qry_Qbill;
    platform::Dataset* Qry_Section;
    platform::Dataset* Qry_W;
    QList<ReportRow> m_rows;
    bool m_rowsLoaded = true;
    bool m_rowsEdited = false;
};

}  // namespace statfold
