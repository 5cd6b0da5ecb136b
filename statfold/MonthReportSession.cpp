/*
 * Keeps one month report's header (the current Qry_Qbill row) and its section rows (m_rows) in
 * step for the entry window. showCurrent reloads the rows whenever the current header changes.
 * m_rowsLoaded blocks saving over rows that failed to load, and header editing plus m_rowsEdited
 * tell whether there are unsaved changes. Moving, finding and starting a new report throw while
 * changes are unsaved. save checks the header and rows, redraws a number already taken, then
 * stores through ReportLines with a callback that posts the header. open must run before the other
 * calls read Qry_Qbill.
 */
#include "MonthReportSession.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Kt_Class.h"
#include "KtError.h"
#include "KeyDrawer.h"
#include "Kt_DataFunction.h"
#include "MainQuery.h"
#include "NewRecordKey.h"
#include "FigureRule.h"
#include "StatFormulas.h"

#include <QDate>
#include <QDateTime>

namespace statfold {

namespace {

const QString kSaveFirst = QStringLiteral("先保存数据！");

masterdata::KeyRule reportKeyRule()
{
    // Report keys are 8-character QBill.sID values, the same width that paddedNumber pads typed
    // numbers to.
    return {QStringLiteral("QBill"), QStringLiteral("sID"), QString(), 8, QString(), QStringLiteral("S")};
}

}  // namespace

MonthReportSession::MonthReportSession(const EntryLayout& layout, MonthReportSetup setup, QObject* parent)
    : QObject(parent), m_layout(layout), m_setup(std::move(setup))
{
    // The query lists only reports of this layout's type, in number order.
    Qry_Qbill = masterdata::NewMainQuery(QStringLiteral("Qry_Qbill"), this,
                                         QStringLiteral("select * from QBill where sUseage=:sUseage order by sID"));
    Qry_Qbill->setParam(QStringLiteral("sUseage"), QString::fromLatin1(layout.reportType));
    Qry_Qbill->events().afterInsert = [this](platform::Dataset& ds) { Qry_QbillAfterInsert(ds); };
    Qry_Section = masterdata::NewMainQuery(
        QStringLiteral("Qry_Section"), this,
        QStringLiteral("select * from Section where sID in (select sSectionID from DeptSection "
                       "where sDeptID=:sDeptID) order by sID"));
    Qry_Section->setParam(QStringLiteral("sDeptID"), QString::fromLatin1(layout.deptID));
    // Qry_W gets no SQL here; it is handed to key drawing as a work query.
    Qry_W = masterdata::NewMainQuery(QStringLiteral("Qry_W"), this);
}

MonthReportSession::~MonthReportSession() = default;

void MonthReportSession::open()
{
    masterdata::OpenOrRequery(Qry_Qbill);
    // A message about the day count names it as its editor does, not as nDay.
    if (const int nDay = Qry_Qbill->fieldIndex(QStringLiteral("nDay")); nDay >= 0)
        Qry_Qbill->field(nDay).displayLabel = QStringLiteral("当月天数");
    showCurrent();
}

QString MonthReportSession::reportID() const
{
    // Returns "" when the query is closed or has no current row, and callers treat empty as "no
    // report".
    if (!Qry_Qbill->isOpen() || !Qry_Qbill->hasCurrent())
        return QString();
    return Qry_Qbill->value(QStringLiteral("sID")).toString();
}

bool MonthReportSession::isNew() const
{
    return Qry_Qbill->state() == platform::DatasetState::Insert;
}

bool MonthReportSession::hasUnsavedChanges() const
{
    return Qry_Qbill->isEditing() || m_rowsEdited;
}

void MonthReportSession::requireSettled() const
{
    if (hasUnsavedChanges())
        throw framework::KtError(kSaveFirst);
}

void MonthReportSession::showCurrent()
{
    // The rows are reset before reading the id, so with no current report m_rows stays empty and
    // counts as loaded.
    m_rows.clear();
    m_rowsEdited = false;
    m_rowsLoaded = true;
    const QString sID = reportID();
    if (sID.isEmpty())
        return;
    try {
        m_rows = ReportLines::Load(*Qry_Qbill->connection(), sID, m_layout.columns);
    } catch (const std::exception& e) {
        // Nothing may be saved over the report now: its rows would be wiped.
        m_rowsLoaded = false;
        // m_rows stays empty and m_rowsLoaded false, which makes saveRefusal refuse until a reload
        // succeeds.
        throw framework::KtError(QStringLiteral("读取报表明细出错！\r") + framework::ErrorText(e));
    }
}

QList<ReportRow> MonthReportSession::departmentSections()
{
    QList<ReportRow> rows;
    try {
        masterdata::OpenOrRequery(Qry_Section);
        for (Qry_Section->first(); !Qry_Section->eof(); Qry_Section->next()) {
            ReportRow row;
            row.sV1 = Qry_Section->value(QStringLiteral("sID")).toString();
            row.sV2 = Qry_Section->value(QStringLiteral("sName")).toString();
            // figures[i] holds column i+2, since columns 0 and 1 are key and name. The 51 ward
            // columns give 49 figures.
            row.figures.resize(std::size_t(m_layout.columns - 2));
            if (m_layout.fillsBeds) {
                const QVariant beds = Qry_Section->value(QStringLiteral("nBed"));
                // Columns 2 and 3 both take the section's nBed; a null value counts as 0.
                row.figures[0] = row.figures[1] = beds.isNull() ? 0.0 : beds.toDouble();
            }
            rows << row;
        }
    } catch (const std::exception& e) {
        throw framework::KtError(QString::fromUtf8(m_layout.sectionFailure) + u'\r' + framework::ErrorText(e));
    }
    return rows;
}

bool MonthReportSession::startNew()
{
    requireSettled();
    if (!Qry_Qbill->isOpen())
        return false;
    // Sections are read before the insert, so a read failure leaves no half-made header row.
    QList<ReportRow> sections = departmentSections();
    try {
        Qry_Qbill->insert();
    } catch (const platform::AbortSignal&) {
        return false;  // the after-insert handler said why and dropped the new row
    }
    m_rows = std::move(sections);
    m_rowsLoaded = true;
    m_rowsEdited = false;
    return true;
}

void MonthReportSession::Qry_QbillAfterInsert(platform::Dataset& DataSet)
{
    // The key is drawn first; if that fails the new row is cancelled. The date is today at
    // midnight, and the title and company come from setup.regName.
    masterdata::StartNewRecordOrCancel(&DataSet, Qry_W, reportKeyRule(), QStringLiteral("新建报表出错！\r"), true);
    DataSet.setValue(QStringLiteral("dDate"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    DataSet.setValue(QStringLiteral("sUseage"), m_setup.newReportType);
    DataSet.setValue(QStringLiteral("sTitle"), m_setup.regName + QString::fromUtf8(m_layout.titleSuffix));
    DataSet.setValue(QStringLiteral("sCompany"), m_setup.regName);
    DataSet.setValue(QStringLiteral("sInputer"), m_setup.userName);
}

QString MonthReportSession::saveRefusal() const
{
    if (reportID().isEmpty())
        return QStringLiteral("没有当前报表，不能保存！");
    // The checks run in order: no report, then rows not loaded, then the day count.
    if (!m_rowsLoaded)
        return QStringLiteral("报表明细没有读出，不能保存！\r请重新打开该报表后再修改。");
    if (m_layout.hasDayCount) {
        const QString day = dayCountRefusal(Qry_Qbill->value(QStringLiteral("nDay")).toString());
        if (!day.isEmpty())
            return day + QStringLiteral("\r报表没有保存。");
    }
    return QString();
}

QString MonthReportSession::dayCountRefusal(const QString& day)
{
    // A day count of 0 gets the "set the days first" message before the range check between
    // kMinDays and kMaxDays.
    const long long days = formulas::toInt(day);
    if (days == 0)
        return QStringLiteral("先确定天数！");
    if (days < formulas::kMinDays || days > formulas::kMaxDays)
        return QStringLiteral("“当月天数”须是 %1 到 %2 之间的整数，现为“%3”。")
            .arg(formulas::kMinDays)
            .arg(formulas::kMaxDays)
            .arg(day.trimmed());
    return QString();
}

QString MonthReportSession::cellRefusal(const QStringList& row, int column, const QString& text) const
{
    // The row is named by its section name in column 1, or by its key in column 0 when the name is
    // empty.
    const QString section = row.value(1).isEmpty() ? row.value(0) : row.value(1);
    const bool ward = m_layout.hasDayCount;
    // Captions start at column 1, hence column - 1. Worked-out columns are checked without the
    // figure limit.
    return figures::refusal(text, figures::kindOf(column, ward), section,
                            QString::fromUtf8(m_layout.captions[std::size_t(column - 1)]),
                            !formulas::isWorkedOut(column, ward));
}

QString MonthReportSession::figureRefusal(const QStringList& row) const
{
    // The loop starts at column 2 and is bounded by both the column count and the row's size, so a
    // short row is never read past its end.
    for (int c = 2; c < m_layout.columns && c < row.size(); ++c) {
        // Worked-out columns are skipped here because what the clerk typed there is not kept.
        if (formulas::isWorkedOut(c, m_layout.hasDayCount))
            continue;
        if (const QString refusal = cellRefusal(row, c, figures::cleaned(row[c])); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString MonthReportSession::rowsRefusal(const QList<ReportRow>& rows) const
{
    for (const ReportRow& row : rows) {
        for (int c = 2; c < m_layout.columns && std::size_t(c - 2) < row.figures.size(); ++c) {
            const std::optional<double>& figure = row.figures[std::size_t(c - 2)];
            // An unset figure is skipped, just as an empty cell text is accepted.
            if (!figure)
                continue;
            const bool ward = m_layout.hasDayCount;
            const QString refusal = figures::refusal(*figure, figures::kindOf(c, ward),
                                                     row.sV2.isEmpty() ? row.sV1 : row.sV2,
                                                     QString::fromUtf8(m_layout.captions[std::size_t(c - 1)]),
                                                     !formulas::isWorkedOut(c, ward));
            if (!refusal.isEmpty())
                return refusal;
        }
    }
    return QString();
}

void MonthReportSession::redrawTakenNumber()
{
    // Only a report not yet stored can still change its number.
    if (!isNew())
        return;
    const masterdata::KeyRule rule = reportKeyRule();
    const framework::KeyDrawer numbers(Qry_W, {{rule.table}, rule.keyField, rule.prefix, rule.width, rule.condition,
                                               rule.keyType});
    const QString shown = reportID();
    // The redrawn number replaces the shown id only when the one shown is already taken.
    if (const QString stored = numbers.drawAgainIfTaken(shown); stored != shown)
        Qry_Qbill->setValue(QStringLiteral("sID"), stored);
}

void MonthReportSession::save(const QList<ReportRow>& rows)
{
    if (const QString refusal = saveRefusal(); !refusal.isEmpty())
        throw framework::KtError(refusal);
    if (const QString refusal = rowsRefusal(rows); !refusal.isEmpty())
        throw framework::KtError(refusal + QStringLiteral("\r报表没有保存。"));
    platform::Connection& conn = *Qry_Qbill->connection();
    const bool wasNew = isNew();
    // The redraw comes before reportID is read, so the rows are saved under the final number.
    redrawTakenNumber();
    const QString sID = reportID();
    // The header is posted only through the callback passed to ReportLines::Save, and only if it
    // is still being edited.
    ReportLines::Save(conn, sID, rows, m_layout.columns, [this] {
        if (Qry_Qbill->isEditing())
            Qry_Qbill->post();
    });
    // m_rows and the edit flag change only after Save returns, so a throw leaves both as they
    // were.
    m_rows = rows;
    m_rowsEdited = false;
    if (wasNew) {
        // A new report was placed where it was started: put it in number
        // order, so 后退 and 前进 go to its neighbours.
        Qry_Qbill->requery();
        // After the requery, the current row is found again by the number just saved.
        Qry_Qbill->locate(QStringLiteral("sID"), sID);
    }
}

void MonthReportSession::discardChanges()
{
    // Header edits are cancelled, then the rows are reloaded from the database, dropping the local
    // row edits too.
    if (Qry_Qbill->isEditing())
        Qry_Qbill->cancel();
    showCurrent();
}

bool MonthReportSession::settle(platform::LeaveAnswer answer, const std::function<bool()>& save)
{
    // Returns true when there is nothing to settle. With Save, the result of save() passes
    // through. Any other answer returns false and changes nothing.
    if (!hasUnsavedChanges())
        return true;
    if (answer == platform::LeaveAnswer::Save)
        return save();
    if (answer == platform::LeaveAnswer::Discard) {
        discardChanges();
        return true;
    }
    return false;
}

void MonthReportSession::move(int step)
{
    requireSettled();
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty())
        return;
    // A negative step moves back; zero or a positive step moves forward. Either way the rows are
    // reloaded.
    if (step < 0)
        Qry_Qbill->prior();
    else
        Qry_Qbill->next();
    showCurrent();
}

QString MonthReportSession::paddedNumber(const QString& number)
{
    return framework::PadLeft(number, 8, QStringLiteral("0"));
}

bool MonthReportSession::find(const QString& number)
{
    requireSettled();
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty())
        return false;
    // The typed number is padded to the key width before locating. When it is not found, false is
    // returned and the current rows are left alone.
    if (!Qry_Qbill->locate(QStringLiteral("sID"), paddedNumber(number)))
        return false;
    showCurrent();
    return true;
}

void MonthReportSession::remove()
{
    if (!Qry_Qbill->isOpen() || !Qry_Qbill->hasCurrent())
        return;
    // A report not yet stored is only cancelled. A stored one is deleted through ReportLines, with
    // the header row removed by the callback.
    if (isNew())
        Qry_Qbill->cancel();  // a new report only goes
    else  // its header edits go with it, once the delete got the database
        ReportLines::Delete(*Qry_Qbill->connection(), reportID(), [this] { Qry_Qbill->remove(); });
    // The rows are reloaded for whichever header row is current afterwards.
    showCurrent();
}

}  // namespace statfold
