#pragma once
// The bills of one bill window as plain rules, without any widget: the bill
// query (Qry_Bill), the lines of the bill shown (Qry_List) and the scratch
// query (Qry_R), and what starting, saving, moving between and deleting
// bills does to them. The window adds commands, editors and messages.
//
// The promises kept here:
//  - a bill and its lines are saved, and deleted, together in one
//    transaction; a failure leaves the database as it was before and the
//    rows on screen as the database holds them;
//  - a line written to a stored bill and the bill's rewritten total are one
//    transaction: the stored total is the money of the stored lines plus
//    the header amounts nMoney1 … nMoney4;
//  - the lines of a bill never saved stay in this session (NewBillLines)
//    until its first save, which stores them and the bill together: no line
//    outlives a crash under a number no bill has, and nothing here ever
//    touches another window's or workstation's bill in progress;
//  - a bill number is unique: one that was stored meanwhile is drawn again
//    when the new bill is first saved, and its lines take the new number;
//  - line money is count × rate × price by BillMoney, wherever it is needed;
//  - a line is stored under its bill's number only: one without a number
//    (its own sID blank) is refused with a message and stays as typed;
//  - nothing is stored that cannot be stored exactly or cannot be true: a
//    price, line money, bill total or typed header amount beyond 12 whole
//    digits, or a hospital stay that ends before it starts, is refused with
//    a message naming the caption, and the rows stay as typed.
//
//     BillSession session(conn, {kOutpatientBill, "XS_00001_", kBillNumberWidth, "root"});
//     session.open(QString(), QString());
//     session.startNew();             // a new bill with its number
//     session.lines()->append(); ...  // lines, kept with the session
//     session.save();                 // bill and lines stored in one go
#include "BillCodes.h"
#include "Connection.h"
#include "KeyDrawer.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Dataset;
}

namespace billwright {

class NewBillLines;

/// What sets the sessions of the windows apart.
struct BillSetup {
    QString sUseage;                  ///< CBill.sUseage of the bills kept
    QString numberPrefix;             ///< "XS_" / "JS_" + machine id + "_"
    int numberWidth = kBillNumberWidth;
    QString userName;                 ///< the maker of a new bill
    QString billTable = kBillTable;
    QString listTable = kListTable;
    QString totalCaption = QStringLiteral("总计金额");  ///< the caption of the bill total (nMoney)
    bool recordsStay = false;         ///< the bills record a hospital stay (dBegin … dEnd)
};

class BillSession : public QObject {
    Q_OBJECT
public:
    /// A message to show in the middle of an operation (the operation goes on
    /// or stops as the rule says).
    using Notice = std::function<void(const QString&)>;

    BillSession(platform::Connection* connection, BillSetup setup, QObject* parent = nullptr);
    ~BillSession() override;

    platform::Dataset* bills() const { return m_bills; }
    platform::Dataset* lines() const { return m_lines; }
    platform::Dataset* scratch() const { return m_scratch; }
    const BillSetup& setup() const { return m_setup; }
    /// The connection; throws framework::KtError when there is none.
    platform::Connection& connection() const;
    void setNotice(Notice notice) { m_notice = std::move(notice); }

    // --- the bills and the lines shown ---------------------------------------------
    /// Opens the bills of the kind, in number order, on the last one, with
    /// its lines. extraCondition: SQL the program writes (never user input);
    /// onlyBill: limits the list to that number (a bound value).
    void open(const QString& extraCondition, const QString& onlyBill);
    /// The number of the bill whose lines are shown.
    const QString& billID() const { return m_billID; }
    /// Shows the lines of the number. A line still being typed is posted to
    /// the bill shown until now first; when that fails the line is dropped,
    /// the new lines are shown all the same and the error is passed on.
    void showLines(const QString& number);
    /// Shows the lines of the current bill when they are not shown yet.
    void followCurrentBill();
    /// True while the current bill is new (never saved).
    bool isNew() const;
    /// True when the bill or a line holds changes not saved yet.
    bool hasUnsavedChanges() const;

    // --- money -------------------------------------------------------------------------
    /// Refreshes the money of the line being edited and returns the money of
    /// every line shown. Throws framework::KtError ("[CalcListMoney]…").
    double lineSum();
    /// Refreshes the money of the line being edited (count × rate × price)
    /// without summing the others. Throws framework::KtError ("[CalcListMoney]…").
    void refreshEditedLineMoney();
    /// How often the lines shown were summed (each sum reads every line): a
    /// line's write sums them once and hands the total to the bill's row.
    long long linesSummed() const { return m_linesSummed; }
    /// The current bill's total: the lines plus the header amounts. Throws
    /// framework::KtError ("[CalcAllMoney]…"); never a made-up 0.
    double total();

    // --- commands ------------------------------------------------------------------------
    /// Ends the edit of the bill shown and starts a new bill with its number.
    void startNew();
    /// Saves the current bill: every line's money recomputed, the lines and
    /// the bill with its total written in one transaction. A bill being
    /// browsed is saved too; with no bill at all a new one is started and saved.
    void save();
    /// Posts a line being typed, then the bill when it is being edited (as save).
    void finishEdits();
    /// Moves one bill back (step < 0) or on, ending the edit first; the
    /// lines are read again even at either end.
    void move(int step);
    /// Deletes the current bill and its lines; a new bill is discarded with
    /// the lines kept for it. Then shows the bill before it.
    void remove();
    /// Deletes the focused line at once; on a stored bill its total is
    /// rewritten in the same transaction.
    void removeLine();
    /// Drops the changes of the bill and of a line being typed; a new bill
    /// goes with its lines.
    void discardChanges();
    /// Removes the lines with nothing in them of the bills shown here.
    /// Failures are left for the next time (the lines are harmless).
    void purgeEmptyLines();

signals:
    /// The lines of a bill were read (again).
    void linesShown();

private:
    // The dataset events, named as the windows name them.
    void Qry_BillAfterInsert();
    void Qry_BillBeforePost();
    void Qry_ListBeforeInsert();
    void Qry_ListAfterInsert();
    void Qry_ListBeforePost();
    void Qry_ListAfterPost();
    void notify(const QString& text) const;

    /// The money of every line shown, as stored in the rows (counted).
    double sumLines();
    /// Refuses a bill header that cannot be stored exactly or cannot be true.
    void checkHeader() const;
    QVariantList currentHeaderAmounts() const;
    /// The header amounts of the bill shown, as stored.
    QVariantList storedHeaderAmounts() const;
    bool currentRowShowsLines() const;
    /// Posts a line being typed; a failed write gives up its transaction at once.
    void postLine();
    /// The line pass and the post of the bill in one transaction.
    void postBill();
    /// Writes the total of the stored bill shown (inside a transaction).
    void writeShownBillTotal();
    void beginLineWrite();
    void commitLineWrite();
    /// Rolls back a line write whose post failed (queued after every begin;
    /// nothing to do when the write was committed).
    void abandonLineWrite();
    void readBillsAgain();
    /// Bill numbers: the prefix's next over the bills and their lines.
    framework::KeyDrawer numbers() const;

    BillSetup m_setup;
    platform::Dataset* m_bills = nullptr;
    platform::Dataset* m_lines = nullptr;
    platform::Dataset* m_scratch = nullptr;
    std::unique_ptr<NewBillLines> m_newLines;
    Notice m_notice;

    QString m_billID;
    bool m_opened = false;
    bool m_linesKeptHere = false;   // the lines shown are a new bill's
    bool m_saving = false;          // the save's own line pass is running
    QString m_redrawnFrom;          // the number a new bill had before it was drawn again
    QSet<QString> m_shownBills;     // stored bills whose lines were shown
    std::optional<platform::Transaction> m_lineWrite;
    bool m_lineWriteMovedBill = false;  // the bill row on screen took the new total
    std::optional<double> m_handedTotal;  // the total a line's write worked out for the bill row's post
    long long m_linesSummed = 0;
};

}  // namespace billwright
