/*
 * Builds the SQLite databases the benchmarks read: a new file with the schema scripts run through
 * the programs' own connection, then sections, bills and their lines written straight through
 * SQLite in one transaction, with the bills' indexes rebuilt at the end. It also sends windows
 * offscreen with one notice silenced, and steps statements to their end for the raw baselines.
 * BillsDatabase runs the scripts before FillBills, which needs the tables they create.
 */
#include "BenchSupport.h"

#include "Connection.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

void CreateLocalSchemaDatabase(const QString& path)
{
    CreateSchemaDatabase(path, QStringLiteral("local"));
}

void CreateSchemaDatabase(const QString& path, const QString& kind)
{
    // Opening for writing creates the file empty, or empties an existing one, before the
    // connection opens it.
    QFile(path).open(QIODevice::WriteOnly);
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    conn.open();
    const QDir scripts(QStringLiteral(CLINIC_DATA_DIR "/schema/") + kind);
    for (const QString& name : scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(scripts.filePath(name));
        file.open(QIODevice::ReadOnly);
        conn.execScript(QString::fromUtf8(file.readAll()));
    }
}

namespace {

/// Drops the indexes of the tables listed (an SQL list of names) and returns
/// the statements that make them again.
std::vector<std::string> DropIndexes(sqlite3* db, const char* tables)
{
    std::vector<std::string> made;
    std::vector<std::string> names;
    sqlite3_stmt* list = nullptr;
    // Indexes with no sql are the ones SQLite makes itself for key constraints; they cannot be
    // dropped, so the filter leaves them out.
    const std::string sql =
        std::string("select name, sql from sqlite_master where type = 'index' and sql is not null and tbl_name in ") +
        tables;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        made.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    }
    sqlite3_finalize(list);
    // The names are gathered first and dropped only after the listing statement is finalized, so
    // sqlite_master is not changed while it is being read.
    for (const std::string& name : names)
        sqlite3_exec(db, ("drop index [" + name + "]").c_str(), nullptr, nullptr, nullptr);
    return made;
}

}  // namespace

void FillBills(const QString& path, int bills, int lines)
{
    constexpr int kYears = 3;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // A scratch file: no journal, no syncing, and the bills' indexes built
    // once over all the rows (one sort each) rather than row by row.
    sqlite3_exec(db, "pragma journal_mode=off; pragma synchronous=off; pragma cache_size=-262144", nullptr, nullptr,
                 nullptr);
    const std::vector<std::string> indexes = DropIndexes(db, "('CBill', 'CList')");
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    for (int s = 1; s <= 20; ++s) {
        const std::string sql = "insert into Section (sID, OutID, sName) values ('BM" + std::to_string(10000 + s)
            + "', '', '科室" + std::to_string(s) + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* bill = nullptr;
    // ?1 fills both sID and OutID, ?3 the full date and time, ?4 its date part.
    sqlite3_prepare_v2(db,
                       "insert into CBill (sID, OutID, sUseage, dDate, dDate1, dDate2, dBegin, dEnd, dCreate,"
                       " sCustName, sCustID, sAddress, sSection1, sDiagnose, sCasher, sUser, nMoney, nMoney1,"
                       " nMoney2, nMoney3, nMoney4, nPreMoney, nReMoney, nLeftMoney, sComment)"
                       " values (?1, ?1, ?2, ?3, ?4, ?4, ?4, ?4, ?3, '顾客', ?5, '', '', '', '王明', ?6, ?7,"
                       " 0, 0, 0, 0, 0, 0, 0, '')",
                       -1, &bill, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into CList (sID, sSection, sItemID, sName, sModel, sUnit, sStand, nPrice, nCount,"
                       " nRate, nMoney, sComment, dCreate, sUseage)"
                       " values (?1, ?2, ?3, '药品名称', '10mg', '盒', '', ?4, ?5, 1, ?6, '', ?7, ?8)",
                       -1, &line, nullptr);
    std::mt19937 random(20240301);
    const char* users[] = {"王明", "李华", "赵丽", "root"};
    int linesLeft = lines;
    for (int i = 1; i <= bills; ++i) {
        const bool outpatient = i % 5 != 0;
        char id[32];
        // The product is taken in long long so it cannot overflow; (i * 7919) mod bills + 1 gives
        // each number 1..bills once when bills shares no factor with 7919: bills = 10 gives 10, 9,
        // …, 1 for i = 1..10.
        std::snprintf(id, sizeof id, "%s_00001_%010d", outpatient ? "XS" : "JS", int((i * 7919LL) % bills) + 1);
        // Bills are spaced evenly over kYears years of seconds, each shifted by under an hour:
        // with 1000 bills, bill 2 starts at second 94608, in day 1.
        const long long second = static_cast<long long>(i - 1) * (kYears * 365LL * 86400) / bills + random() % 3600;
        const long long day = second / 86400;
        const int year = 2022 + int(day / 365), dayOfYear = int(day % 365);
        // Months of 31 days capped at 12 and days of month 1..28 keep every date valid: day 400 is
        // dayOfYear 35 of 2023, giving 2023-02-08.
        const int month = std::min(dayOfYear / 31 + 1, 12), dom = dayOfYear % 28 + 1;
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", year, month, dom, int(second / 3600 % 24),
                      int(second / 60 % 60), int(second % 60));
        // Earlier bills take 1 to 9 lines, never more than remain, and the last takes all that are
        // left, so the lines total exactly `lines`.
        const int count = i == bills ? linesLeft : std::min(linesLeft, int(random() % 9) + 1);
        linesLeft -= count;
        double total = 0;
        for (int l = 0; l < count; ++l) {
            const double price = double(random() % 5000) / 100, number = double(random() % 5 + 1);
            const bool drug = random() % 3 != 0;
            const std::string section = "BM" + std::to_string(10001 + random() % 20);
            const std::string item = (drug ? "YP" : "FW") + std::to_string(1000000000 + random() % 500);
            // SQLITE_TRANSIENT makes SQLite copy buffers that change before the next step;
            // literals can be bound with SQLITE_STATIC.
            sqlite3_bind_text(line, 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, section.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, item.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(line, 4, price);
            sqlite3_bind_double(line, 5, number);
            sqlite3_bind_double(line, 6, price * number);
            sqlite3_bind_text(line, 7, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 8, drug ? "1201003" : "1201043", -1, SQLITE_STATIC);
            sqlite3_step(line);
            sqlite3_reset(line);
            total += price * number;
        }
        sqlite3_bind_text(bill, 1, id, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(bill, 2, outpatient ? "1102001" : "1105003", -1, SQLITE_STATIC);
        sqlite3_bind_text(bill, 3, date, -1, SQLITE_TRANSIENT);
        // The first ten characters are the date, YYYY-MM-DD; the temporary string dies at the end
        // of the statement, which SQLITE_TRANSIENT allows.
        sqlite3_bind_text(bill, 4, std::string(date, 10).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(bill, 5, outpatient ? "" : "ZY0001", -1, SQLITE_STATIC);
        sqlite3_bind_text(bill, 6, users[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_double(bill, 7, total);
        sqlite3_step(bill);
        sqlite3_reset(bill);
    }
    sqlite3_finalize(bill);
    sqlite3_finalize(line);
    for (const std::string& sql : indexes)
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// m_dir is declared before m_path, so the folder exists when the path is taken from it.
BillsDatabase::BillsDatabase(int bills, int lines) : m_path(m_dir.filePath(QStringLiteral("SysData.MDB")))
{
    CreateLocalSchemaDatabase(m_path);
    FillBills(m_path, bills, lines);
}

namespace {

QtMessageHandler g_nextHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    g_nextHandler(type, context, message);
}

}  // namespace

void UseOffscreenUnlessChosen()
{
    // Only an unset or empty QT_QPA_PLATFORM is changed, so a platform chosen in the environment
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed once only: a second install would take quietOffscreen itself as the next handler
    // and call itself without end.
    if (!g_nextHandler)
        g_nextHandler = qInstallMessageHandler(quietOffscreen);
}

RawRead ReadEveryRow(sqlite3_stmt* statement)
{
    RawRead read;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++read.rows;
        for (int c = 0; c < columns; ++c) {
            // Integers and floats (truncated) add their value, texts their first byte plus their
            // length in bytes, e.g. "abc" adds 97 + 3 = 100; NULLs and blobs add nothing.
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: read.sink += sqlite3_column_int64(statement, c); break;
            case SQLITE_FLOAT: read.sink += static_cast<long long>(sqlite3_column_double(statement, c)); break;
            case SQLITE_TEXT:
                read.sink += static_cast<long long>(sqlite3_column_text(statement, c)[0]) + sqlite3_column_bytes(statement, c);
                break;
            default: break;
            }
        }
    }
    return read;
}

long long ReadEveryRowAndFinalize(sqlite3_stmt* statement)
{
    const RawRead read = ReadEveryRow(statement);
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(read.sink);
    return read.rows;
}
