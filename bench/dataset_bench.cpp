// Dataset against the raw SQLite C API on a 100,000-row drug table:
//   open "select *" and step to the last record   <= 2x a prepare/step loop
//   append and post 10,000 rows in one transaction <= 1.5x raw prepared inserts
//   edit and post 10,000 rows (written back by key) in one transaction
//                                                  <= 1.5x raw prepared updates by key
// Both again on the Qt SQL engine (the path SQL Server takes), against the
// best raw QSqlQuery code on the same QSQLITE file (prepared once,
// forward-only, bound by position, one transaction):
//   open to the last <= 1.3x, append+post and edit+post <= 1.5x.
// The Qt SQL engine against the SQLite C API is printed too, with no limit:
// that compares two drivers.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "Connection.h"
#include "Dataset.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// kInserts is both the number of rows each write benchmark posts and the number of rows copied
// into Edited.
constexpr int kRows = 100000;
constexpr int kInserts = 10000;
const char* kSelect = "select * from Fittings";

// The bench file holds Fittings with kRows drug rows, an empty Target with Fittings' columns for
// inserts, and Edited with the first 10,000 rows for updates. dir comes before path so path can be
// taken from it.
struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.mdb"));

    BenchDb()
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        // Create table as select ... where 0 copies the columns but no rows. SQLite does not carry
        // the constraints over, so Target has no unique key on sID.
        sqlite3_exec(db,
                     "create table Fittings (nID integer primary key autoincrement, sID text collate nocase unique,"
                     " sName text collate nocase, sShort text, sUnit text, sStand text, nPrice currency,"
                     " sTypeID text, lEnable boolean, dCreate datetime, sComment longtext);"
                     "create table Target as select * from Fittings where 0;"
                     "create table Edited (nID integer primary key, sID text, sName text, nPrice currency,"
                     " lEnable boolean);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into Fittings (sID, sName, sShort, sUnit, sStand, nPrice, sTypeID, lEnable, dCreate,"
                           " sComment) values (?,?,?,?,?,?,?,?,?,?)",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            // Keys run from 'YP1000000001' to 'YP1000100000': one per row, and all twelve
            // characters long.
            const std::string id = "YP" + std::to_string(1000000000 + i).substr(0);
            const std::string name = "药品名称" + std::to_string(i);
            sqlite3_bind_text(ins, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, "YPMC", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, "盒", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 5, "10mg*20", -1, SQLITE_STATIC);
            // Prices repeat every 500 rows, from 0 to 124.75 in steps of 0.25. Type IDs repeat
            // every 200 rows, from '10000' to '10199'. lEnable alternates.
            sqlite3_bind_double(ins, 6, (i % 500) * 0.25);
            sqlite3_bind_text(ins, 7, std::to_string(10000 + i % 200).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 8, i % 2);
            sqlite3_bind_text(ins, 9, "2024-03-01 08:30:00", -1, SQLITE_STATIC);
            // sComment stays NULL, so every row carries a null column.
            sqlite3_bind_null(ins, 10);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        // A fresh autoincrement table numbers its rows from 1, so Edited holds nID 1 to 10,000,
        // the keys the update benchmarks address as row + 1.
        sqlite3_exec(db, "insert into Edited select nID, sID, sName, nPrice, lEnable from Fittings where nID <= 10000",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// Built once, on the first call. main calls it before any benchmark, so building is never timed.
BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

// The connection-string form passed to Connection, with the SQLite bench file as the Data Source.
QString jet(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path);
}

void openBenchDb(platform::Connection& conn, platform::Connection::EngineChoice engine)
{
    conn.setConnectionString(jet(benchDb().path));
    // The engine is chosen before open: Automatic for the SQLite C engine benchmarks and QtSql for
    // the Qt SQL engine ones.
    conn.setEngineChoice(engine);
    conn.open();
}

/// One prepared statement run for kInserts rows in a transaction that is
/// rolled back, each row bound by bindRow(statement, run, row).
template <typename BindRow>
void RunRawStatement(benchmark::State& state, const char* sql, BindRow bindRow)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    // run counts iterations from 1 and lets bindRow vary its values from one run to the next.
    int run = 0;
    for (auto _ : state) {
        ++run;
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        // Preparing sits inside the timed loop, once per run of kInserts rows.
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            bindRow(statement, run, i);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        // Rolling back leaves Target empty and Edited as built, so each run starts from the same
        // data.
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

void BM_RawSelectAll(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
        // The sink from reading every column is passed to DoNotOptimize, so the reading cannot be
        // optimised away.
        const long long sink = ReadEveryRow(stmt).sink;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawSelectAll)->Unit(benchmark::kMillisecond);

void BM_DatasetOpenToLast(benchmark::State& state, platform::Connection::EngineChoice engine)
{
    platform::Connection conn;
    openBenchDb(conn, engine);
    for (auto _ : state) {
        // A fresh dataset on each iteration, so opening is timed every run, and last() moves
        // through to the final record.
        platform::Dataset ds(&conn);
        ds.setSql(QString::fromLatin1(kSelect));
        ds.open();
        ds.last();
        benchmark::DoNotOptimize(ds.value(0));
    }
}
// BENCHMARK_CAPTURE names these 'BM_DatasetOpenToLast/SqliteEngine' and
// 'BM_DatasetOpenToLast/QtSqlEngine', the names main's ratio checks use.
BENCHMARK_CAPTURE(BM_DatasetOpenToLast, SqliteEngine, platform::Connection::EngineChoice::Automatic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatasetOpenToLast, QtSqlEngine, platform::Connection::EngineChoice::QtSql)
    ->Unit(benchmark::kMillisecond);

// Both insert loops take their keys made before the clock starts, so the
// figure compares the writing, not the formatting of "YP<n>".
const std::vector<std::string>& rawIds()
{
    // Keys 'YP0' to 'YP9999', made once on first use.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kInserts; ++i)
            made.push_back("YP" + std::to_string(i));
        return made;
    }();
    return ids;
}

// The same keys as QVariants for Dataset and QSqlQuery. Callers convert them before timing starts.
QList<QVariant> datasetIds()
{
    QList<QVariant> ids;
    for (const std::string& id : rawIds())
        ids << QString::fromStdString(id);
    return ids;
}

void BM_RawPreparedInserts(benchmark::State& state)
{
    RunRawStatement(state, "insert into Target (sID, sName, nPrice, lEnable) values (?,?,?,?)",
                    [](sqlite3_stmt* ins, int, int i) {
                        sqlite3_bind_text(ins, 1, rawIds()[static_cast<size_t>(i)].c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(ins, 2, "药品名称", -1, SQLITE_STATIC);
                        // The price is i * 0.5, so row 3 gets 1.5. Both insert benchmarks and the
                        // dataset append write these same values.
                        sqlite3_bind_double(ins, 3, i * 0.5);
                        sqlite3_bind_int(ins, 4, 1);
                    });
}
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond);

void BM_DatasetAppendPost(benchmark::State& state, platform::Connection::EngineChoice engine)
{
    platform::Connection conn;
    openBenchDb(conn, engine);
    const QString name = QStringLiteral("药品名称");
    const QList<QVariant> ids = datasetIds();
    for (auto _ : state) {
        platform::Dataset ds(&conn);
        // Opened on Target inside the timed loop. Target is empty each time, because every run
        // rolls back.
        ds.setSql(QStringLiteral("select nID, sID, sName, nPrice, lEnable from Target"));
        ds.open();
        conn.beginTransaction();
        for (int i = 0; i < kInserts; ++i) {
            ds.append();
            // Column 0, nID, is left unset. Columns 1 to 4 follow the select list.
            ds.setValue(1, ids[i]);
            ds.setValue(2, name);
            ds.setValue(3, i * 0.5);
            ds.setValue(4, true);
            ds.post();
        }
        conn.rollback();
    }
}
BENCHMARK_CAPTURE(BM_DatasetAppendPost, SqliteEngine, platform::Connection::EngineChoice::Automatic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatasetAppendPost, QtSqlEngine, platform::Connection::EngineChoice::QtSql)
    ->Unit(benchmark::kMillisecond);

// Each run writes values the rows do not hold yet, so every post writes.
const char* editedName(int run) { return run % 2 ? "药品甲" : "药品乙"; }
// Adding run makes each run's prices differ from the previous run's: row 3 gets 2.5 in run 1 and
// 3.5 in run 2. Names alternate between runs by run % 2.
double editedPrice(int run, int row) { return row * 0.5 + run; }

void BM_RawPreparedUpdates(benchmark::State& state)
{
    RunRawStatement(state, "update Edited set sName=?, nPrice=? where nID=?", [](sqlite3_stmt* upd, int run, int i) {
        sqlite3_bind_text(upd, 1, editedName(run), -1, SQLITE_STATIC);
        sqlite3_bind_double(upd, 2, editedPrice(run, i));
        // Row i is nID i + 1, one of the rows Edited holds.
        sqlite3_bind_int64(upd, 3, i + 1);
    });
}
BENCHMARK(BM_RawPreparedUpdates)->Unit(benchmark::kMillisecond);

void BM_DatasetEditPost(benchmark::State& state, platform::Connection::EngineChoice engine)
{
    platform::Connection conn;
    openBenchDb(conn, engine);
    // Opened once, untimed. order by nID lines row i up with nID i + 1, the same rows the raw
    // updates address.
    platform::Dataset ds(&conn);
    ds.setSql(QStringLiteral("select nID, sID, sName, nPrice, lEnable from Edited order by nID"));
    ds.open();
    // names[run % 2] equals editedName(run). For example, run 3 takes names[1], which is
    // editedName(1), the same text as editedName(3).
    const QString names[2] = {QString::fromUtf8(editedName(0)), QString::fromUtf8(editedName(1))};
    int run = 0;
    for (auto _ : state) {
        ++run;
        conn.beginTransaction();
        // Each run rewinds to the first record and edits the kInserts rows in order.
        ds.first();
        for (int i = 0; i < kInserts; ++i) {
            ds.edit();
            ds.setValue(2, names[run % 2]);
            ds.setValue(3, editedPrice(run, i));
            ds.post();
            ds.next();
        }
        conn.rollback();
    }
}
BENCHMARK_CAPTURE(BM_DatasetEditPost, SqliteEngine, platform::Connection::EngineChoice::Automatic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatasetEditPost, QtSqlEngine, platform::Connection::EngineChoice::QtSql)
    ->Unit(benchmark::kMillisecond);

// --- the raw Qt SQL baselines -----------------------------------------------------

/// A QSQLITE connection of its own on the bench file.
struct RawQtDb {
    // A named connection, so it stays apart from Qt's default connection.
    QString name = QStringLiteral("raw_qt_bench");
    QSqlDatabase db;
    RawQtDb()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(benchDb().path);
        db.open();
    }
    ~RawQtDb()
    {
        db.close();
        // The handle is dropped before removeDatabase, because Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

void BM_RawQtSelectAll(benchmark::State& state)
{
    RawQtDb raw;
    for (auto _ : state) {
        QSqlQuery q(raw.db);
        // Forward-only frees the driver from keeping earlier rows for moving back.
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(kSelect));
        const int columns = q.record().count();
        std::vector<QVariant> values;
        // Fittings has 11 columns, so room for 1,100,000 values is reserved up front and the
        // vector never grows while timing.
        values.reserve(std::size_t(kRows) * std::size_t(columns));
        while (q.next())
            for (int c = 0; c < columns; ++c)
                values.push_back(q.value(c));
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_RawQtSelectAll)->Unit(benchmark::kMillisecond);

/// One prepared QSqlQuery run for kInserts rows in a transaction that is
/// rolled back, each row bound by bindRow(query, run, row).
template <typename BindRow>
void RunRawQtStatement(benchmark::State& state, const char* sql, BindRow bindRow)
{
    RawQtDb raw;
    int run = 0;
    for (auto _ : state) {
        ++run;
        raw.db.transaction();
        // A new query on each run: it is prepared once, then each row rebinds by 0-based position
        // and executes.
        QSqlQuery q(raw.db);
        q.setForwardOnly(true);
        q.prepare(QString::fromLatin1(sql));
        for (int i = 0; i < kInserts; ++i) {
            bindRow(q, run, i);
            q.exec();
        }
        // finish releases the statement before the transaction is rolled back.
        q.finish();
        raw.db.rollback();
    }
}

void BM_RawQtPreparedInserts(benchmark::State& state)
{
    const QList<QVariant> ids = datasetIds();
    const QString name = QStringLiteral("药品名称");
    RunRawQtStatement(state, "insert into Target (sID, sName, nPrice, lEnable) values (?,?,?,?)",
                      [&](QSqlQuery& q, int, int i) {
                          q.bindValue(0, ids[i]);
                          q.bindValue(1, name);
                          q.bindValue(2, i * 0.5);
                          q.bindValue(3, 1);
                      });
}
BENCHMARK(BM_RawQtPreparedInserts)->Unit(benchmark::kMillisecond);

void BM_RawQtPreparedUpdates(benchmark::State& state)
{
    const QString names[2] = {QString::fromUtf8(editedName(0)), QString::fromUtf8(editedName(1))};
    RunRawQtStatement(state, "update Edited set sName=?, nPrice=? where nID=?", [&](QSqlQuery& q, int run, int i) {
        q.bindValue(0, names[run % 2]);
        q.bindValue(1, editedPrice(run, i));
        // qint64 for the key, as the C API side binds it with sqlite3_bind_int64.
        q.bindValue(2, qint64(i + 1));
    });
}
BENCHMARK(BM_RawQtPreparedUpdates)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // QCoreApplication is enough, because nothing here makes widgets.
    QCoreApplication app(argc, argv);
    benchDb();
    // Each entry gives benchmark, baseline and limit. The entries with limit 0 print the Qt SQL
    // engine against the SQLite C API, with no limit, under the label given.
    return runWithRatios(argc, argv,
                         {{"BM_DatasetOpenToLast/SqliteEngine", "BM_RawSelectAll", 2.0},
                          {"BM_DatasetAppendPost/SqliteEngine", "BM_RawPreparedInserts", 1.5},
                          {"BM_DatasetEditPost/SqliteEngine", "BM_RawPreparedUpdates", 1.5},
                          {"BM_DatasetOpenToLast/QtSqlEngine", "BM_RawQtSelectAll", 1.3},
                          {"BM_DatasetAppendPost/QtSqlEngine", "BM_RawQtPreparedInserts", 1.5},
                          {"BM_DatasetEditPost/QtSqlEngine", "BM_RawQtPreparedUpdates", 1.5},
                          {"BM_DatasetOpenToLast/QtSqlEngine", "BM_RawSelectAll", 0, {}, "Qt SQL engine open / SQLite C API"},
                          {"BM_DatasetAppendPost/QtSqlEngine", "BM_RawPreparedInserts", 0, {}, "Qt SQL engine append / SQLite C API"},
                          {"BM_DatasetEditPost/QtSqlEngine", "BM_RawPreparedUpdates", 0, {}, "Qt SQL engine edit / SQLite C API"}});
}
