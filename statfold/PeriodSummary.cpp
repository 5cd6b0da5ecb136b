/*
 * Implements the ward and outpatient summary table functions as eponymous SQLite virtual tables.
 * RegisterStatisticsFunctions installs an open hook that registers both modules on each
 * connection, each carrying its SummaryKind as the module's client data. A query's three
 * hidden-column arguments reach xFilter, which runs SummarizePeriod once and keeps all its rows in
 * the cursor; xNext, xEof and xColumn then only walk that vector. SummarizePeriod folds the
 * period's QList rows per section in one pass, then works out the computed figures from the sums.
 */
#include "PeriodSummary.h"

#include "StatFormulas.h"

#include "DbError.h"
#include "SqliteOpenHooks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace statfold {

namespace {

// Must match the 49 entries of SummaryRow::nV, which xColumn and SummarizePeriod index as nV[n-1].
constexpr int kFigures = 49;
constexpr int kColumns = 3 + kFigures;  // sV1, sV2, nDay, nV1..nV49, then the hidden arguments
// The hidden columns dBegin, dEnd and sUseage sit at indices kColumns to kColumns+2 (52 to 54),
// after the 52 visible ones.
constexpr int kArguments = 3;

// How one kind folds its figures: a figure in none of the three lists is summed over all the
// period's rows.
struct KindRules {
    const char* function;
    SummaryKind kind;
    std::vector<int> latest;    ///< nV numbers taken from the latest report
    std::vector<int> earliest;  ///< nV numbers taken from the earliest report
    std::vector<int> computed;  ///< nV numbers worked out (not summed)
};

// Any kind other than Ward gets the outpatient rules. For a ward, nV1, nV2 and nV14 come from the
// latest report, nV3 from the earliest, and the 19 computed ones are left to the formulas.
const KindRules& rulesFor(SummaryKind kind)
{
    // Grid column c is stored in nV(c-1).
    static const KindRules ward{"ListSumZhuYuan", SummaryKind::Ward, {1, 2, 14}, {3},
                                {6, 7, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 32, 34, 38, 40, 43, 45, 49}};
    static const KindRules outpatient{"ListSum", SummaryKind::Outpatient, {17, 18, 20}, {}, {1, 2, 19}};
    return kind == SummaryKind::Ward ? ward : outpatient;
}

// Linear search; the longest list has 19 entries.
bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Finalizes the prepared statement on every exit, including when fail throws; finalizing a null
// statement does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Reads the connection's latest error message, so it must follow directly after the call that
// failed.
[[noreturn]] void fail(sqlite3* db)
{
    throw std::runtime_error(sqlite3_errmsg(db));
}

/// Totals and rates of a row of sums, through the grid formulas.
void workOut(SummaryRow& row, const KindRules& rules)
{
    // Ward rows are worked out in summary mode with the summed day count; outpatient rows only
    // from their figures.
    if (rules.kind == SummaryKind::Ward)
        formulas::calculateWardFigures(row.nV, row.nDay, formulas::WardMode::Summary);
    else
        formulas::calculateOutpatientFigures(row.nV);
}

// --- the eponymous virtual tables ---------------------------------------------------

struct SummaryTable {
    // base must come first: SQLite hands back the sqlite3_vtab pointer, and xDisconnect and
    // xFilter cast it back to SummaryTable.
    sqlite3_vtab base;
    sqlite3* db;
    SummaryKind kind;
};

struct SummaryCursor {
    sqlite3_vtab_cursor base;
    // Every row of the last xFilter, held in memory; at is the index of the current one.
    std::vector<SummaryRow> rows;
    std::size_t at = 0;
};

int xConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**)
{
    // Visible columns 0 to 51, then the three HIDDEN argument columns that make the table callable
    // as ListSum(a, b, c).
    QByteArray schema = "CREATE TABLE x(sV1 TEXT, sV2 TEXT, nDay REAL";
    for (int i = 1; i <= kFigures; ++i)
        schema += ", nV" + QByteArray::number(i) + " REAL";
    schema += ", dBegin HIDDEN, dEnd HIDDEN, sUseage HIDDEN)";
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK)
        return rc;
    // Value-initialized, so base's fields, zErrMsg among them, start null.
    auto* table = new SummaryTable{};
    table->db = db;
    // aux is the address of kWard or kOutpatient given at registration, so it stays valid while
    // the connection lives.
    table->kind = *static_cast<const SummaryKind*>(aux);
    *out = &table->base;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<SummaryTable*>(vtab);
    return SQLITE_OK;
}

int xBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    // The three arguments are equality constraints on the hidden columns;
    // all three must be given.
    int found = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Example: a constraint on column 53 (dEnd) gives argument 1 and argvIndex 2, so xFilter
        // receives it as argv[1].
        const int argument = c.iColumn - kColumns;
        if (argument < 0 || argument >= kArguments || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // An unusable argument, or a missing one below, rejects this plan, so a call without all
        // three arguments fails rather than scanning.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = argument + 1;
        // omit stops SQLite from testing the equality again on the hidden columns, which xColumn
        // returns as null.
        info->aConstraintUsage[i].omit = 1;
        found |= 1 << argument;
    }
    if (found != 0b111)
        return SQLITE_CONSTRAINT;
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* cursor = new SummaryCursor{};
    *out = &cursor->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cur)
{
    delete reinterpret_cast<SummaryCursor*>(cur);
    return SQLITE_OK;
}

QString argumentText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text) : QString();
}

int xFilter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<SummaryCursor*>(cur);
    auto* table = reinterpret_cast<SummaryTable*>(cur->pVtab);
    // Cleared first so that a failing summary leaves an empty cursor, not the previous call's
    // rows.
    cursor->rows.clear();
    cursor->at = 0;
    if (argc != kArguments)
        return SQLITE_ERROR;
    // Exceptions must not cross back into SQLite's C code, so they become the table's error
    // message and SQLITE_ERROR.
    try {
        cursor->rows = SummarizePeriod(table->db, table->kind, argumentText(argv[0]), argumentText(argv[1]),
                                       argumentText(argv[2]));
    } catch (const std::exception& e) {
        // Frees a message left from before so replacing it does not leak it.
        sqlite3_free(table->base.zErrMsg);
        table->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* cur)
{
    ++reinterpret_cast<SummaryCursor*>(cur)->at;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* cur)
{
    const auto* cursor = reinterpret_cast<SummaryCursor*>(cur);
    return cursor->at >= cursor->rows.size();
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

int xColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column)
{
    const auto* cursor = reinterpret_cast<SummaryCursor*>(cur);
    const SummaryRow& row = cursor->rows.at(cursor->at);
    if (column == 0)
        resultText(ctx, row.sV1);
    else if (column == 1)
        resultText(ctx, row.sV2);
    else if (column == 2)
        sqlite3_result_double(ctx, row.nDay);
    else if (column < kColumns)
        sqlite3_result_double(ctx, row.nV[static_cast<std::size_t>(column - 3)]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid)
{
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<SummaryCursor*>(cur)->at);
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.iVersion = 0;
    // xDestroy is the same as xDisconnect, since the table owns nothing beyond the connection.
    m.xCreate = nullptr;  // eponymous only: the function exists on every connection
    m.xConnect = xConnect;
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xDestroy = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    return m;
}

// Kept static so the module and the kind values outlive every connection they are registered on.
const sqlite3_module kModule = makeModule();
const SummaryKind kWard = SummaryKind::Ward;
const SummaryKind kOutpatient = SummaryKind::Outpatient;

}  // namespace

int RegisterStatisticsFunctionsOn(sqlite3* db)
{
    // Stops at the first failure and returns its code, so on failure ListSum may not be
    // registered.
    int rc = sqlite3_create_module_v2(db, "ListSumZhuYuan", &kModule, const_cast<SummaryKind*>(&kWard), nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_module_v2(db, "ListSum", &kModule, const_cast<SummaryKind*>(&kOutpatient), nullptr);
    return rc;
}

void RegisterStatisticsFunctions()
{
    // The static initializer runs the registration of the hook once, even across threads; later
    // calls only read the flag.
    static const bool registered = [] {
        platform::AddSqliteOpenHook([](sqlite3* db) {
            // Throwing from the hook makes opening that connection fail instead of leaving it
            // without the functions.
            if (RegisterStatisticsFunctionsOn(db) != SQLITE_OK)
                throw platform::DbError(QStringLiteral("统计表函数无法登记：%1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        });
        return true;
    }();
    (void)registered;
}

std::vector<SummaryRow> SummarizePeriod(sqlite3* db, SummaryKind kind, const QString& dBegin, const QString& dEnd,
                                        const QString& sUseage)
{
    const KindRules& rules = rulesFor(kind);
    // One pass over the period's rows in any order: sums, and the values of
    // each section's earliest and latest report (by date, then number).
    QByteArray sql = "Select q.sV1, q.sV2, b.nDay, b.dDate || ' ' || b.sID";
    for (int i = 1; i <= kFigures; ++i)
        sql += ", q.nV" + QByteArray::number(i);
    // The period's reports first (by type and date), then their rows.
    sql += " From QBill b Cross Join QList q On q.sID = b.sID"
           " Where b.sUseage = ?3 And b.dDate >= datetime(?1) And b.dDate < datetime(?2, '+1 day')";
    // Result column of nV1; nV n is at column 3+n, so nV1 at 4 and nV49 at 52.
    constexpr int kFirstFigure = 4;
    Statement s;
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &s.stmt, nullptr) != SQLITE_OK)
        fail(db);
    // Bound without copying; the arrays stay alive through every sqlite3_step below.
    const QByteArray begin = dBegin.toUtf8(), end = dEnd.toUtf8(), type = sUseage.toUtf8();
    sqlite3_bind_text(s.stmt, 1, begin.constData(), static_cast<int>(begin.size()), SQLITE_STATIC);
    sqlite3_bind_text(s.stmt, 2, end.constData(), static_cast<int>(end.size()), SQLITE_STATIC);
    sqlite3_bind_text(s.stmt, 3, type.constData(), static_cast<int>(type.size()), SQLITE_STATIC);

    // taken[n] marks figures that are not summed; index 0 is unused so n indexes directly.
    bool taken[kFigures + 1] = {};
    for (int n = 1; n <= kFigures; ++n)
        taken[n] = contains(rules.latest, n) || contains(rules.earliest, n) || contains(rules.computed, n);

    struct Section {
        SummaryRow row;
        QByteArray earliest;
        QByteArray latest;
    };
    std::map<QByteArray, Section> sections;  // by key, so the rows come out in key order
    auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column));
        // A null text becomes an empty array.
        return QByteArray(bytes ? bytes : "", sqlite3_column_bytes(s.stmt, column));
    };
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const QByteArray key = text(0);
        auto [it, isNew] = sections.try_emplace(key);
        Section& section = it->second;
        SummaryRow& row = section.row;
        const QByteArray when = text(3);
        // Each report holding the section adds its days, so nDay is the days covered by that
        // section.
        row.nDay += sqlite3_column_double(s.stmt, 2);
        for (int n = 1; n <= kFigures; ++n) {
            if (!taken[n])
                row.nV[std::size_t(n - 1)] += sqlite3_column_double(s.stmt, kFirstFigure - 1 + n);
        }
        // With >=, of two rows whose keys are equal text the one read later wins. Example: reports
        // keyed "2024-01-05 …3" and "2024-01-20 …7" give latest figures from the second whichever
        // arrives first.
        if (isNew || when >= section.latest) {
            section.latest = when;
            // The section's name shown is the one of its latest report.
            row.sV2 = QString::fromUtf8(text(1));
            for (int n : rules.latest)
                row.nV[std::size_t(n - 1)] = sqlite3_column_double(s.stmt, kFirstFigure - 1 + n);
        }
        // Strict <, so the first of equal earliest keys read stays.
        if (isNew || when < section.earliest) {
            section.earliest = when;
            for (int n : rules.earliest)
                row.nV[std::size_t(n - 1)] = sqlite3_column_double(s.stmt, kFirstFigure - 1 + n);
        }
        if (isNew)
            row.sV1 = QString::fromUtf8(key);
    }
    // Any result other than the end of rows throws, and the partly folded sections are dropped.
    if (rc != SQLITE_DONE)
        fail(db);
    std::vector<SummaryRow> rows;
    rows.reserve(sections.size());
    // The map's order gives the rows sorted by the bytes of sV1.
    for (auto& [key, section] : sections)
        rows.push_back(std::move(section.row));
    // Runs only after all rows are folded: the computed figures stayed zero during folding and are
    // now worked out from the sums.
    for (SummaryRow& row : rows)
        workOut(row, rules);
    return rows;
}

}  // namespace statfold
