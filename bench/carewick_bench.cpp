// The case-record program over 50,000 patients in 200 counties with 45 level
// rows, in an installation made by the installation builder:
//   the appraisal query (评残报表), all filters open    <= 1.5x raw SQLite
//   the same with ages 60-70                         <= 1.5x raw SQLite
//   the patient file of one patient (调阅档案)         <= 1.5x the same
//                                                       window on a copy of
//                                                       the database holding
//                                                       that patient alone
// A query is the window's own "&R查询": the statement run into its dataset
// and the grid's columns drawn. The raw figure prepares the same statement,
// binds the same values, steps every row and reads every column.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "CanJiQuery.h"
#include "CaseClock.h"
#include "Connection.h"
#include "Dataset.h"
#include "InstallationBuilder.h"
#include "ProgramStartup.h"
#include "ScriptedDialogService.h"
#include "TDMain.h"
#include "TFrm_MDI.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Sizes of the generated data: 200 counties keyed 00001 to 00200, and 15 levels of each of three
// kinds, which makes 45 BaseInfo rows.
constexpr int kPatients = 50000;
constexpr int kCounties = 200;
constexpr int kLevelsPerKind = 15;
// The fixed day the program's clock returns and the raw query binds as ':today', so ages agree on
// both sides.
const QDate kToday(2008, 6, 1);
// Equals key(25000, 6), the six-digit key of patient 25000. The one-patient installation keeps
// only this row.
const QString kPatientKey = QStringLiteral("025000");

// A built installation in a temporary directory, filled in one transaction and then analysed. dir
// is declared before mainDb so it exists when mainDb's initialiser asks it for a path. patients ==
// 1 keeps only kPatientKey, and any other value keeps all kPatients.
struct BenchInstallation {
    QTemporaryDir dir;
    QString mainDb = dir.filePath(QStringLiteral("SysData/Hospital.db"));

    explicit BenchInstallation(int patients)
    {
        InstallationBuilder(dir.path()).build();
        sqlite3* db = nullptr;
        sqlite3_open(mainDb.toUtf8().constData(), &db);
        // One transaction around all inserts keeps SQLite from committing each row on its own.
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        exec(db, "insert into DiShi (sID, sName) values ('01', '东州市')");
        sqlite3_stmt* county = prepare(db, "insert into XianQu (sID, sName, sParent) values (?1, ?2, '01')");
        for (int i = 1; i <= kCounties; ++i) {
            bindText(county, 1, key(i, 5));
            bindText(county, 2, "县区" + std::to_string(i));
            step(county);
        }
        sqlite3_finalize(county);
        sqlite3_stmt* level = prepare(db, "insert into BaseInfo (sID, sName, sUseage) values (?1, ?2, ?3)");
        const char* kinds[] = {"ILL", "CHECK", "STATE"};
        // Kinds cycle by i % 3: i = 0 gives key 00001 of kind ILL, i = 1 gives key 00002 CHECK, i
        // = 2 gives key 00003 STATE, and so on up to key 00045.
        for (int i = 0; i < 3 * kLevelsPerKind; ++i) {
            bindText(level, 1, key(i + 1, 5));
            bindText(level, 2, std::string(kinds[i % 3]) + std::to_string(i));
            bindText(level, 3, kinds[i % 3]);
            step(level);
        }
        sqlite3_finalize(level);
        sqlite3_stmt* patient = prepare(db,
                                        "insert into Patient (sID, sName, lSex, dBorn, sCity, lDie, lHospital, "
                                        "sXianZhuZhi, sDiagnose, sCheck, sState, sZhuSu) values "
                                        "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        // A fixed seed makes every build draw the same sequence of values.
        QRandomGenerator random(20080601);
        for (int i = 1; i <= kPatients; ++i) {
            if (patients == 1 && key(i, 6) != kPatientKey.toStdString())
                continue;
            // Birth dates run from 1920-01-01 over up to 29,200 days (80 × 365), so on kToday
            // patients are roughly 8 to 88 years old.
            const QDate born = QDate(1920, 1, 1).addDays(random.bounded(80 * 365));
            bindText(patient, 1, key(i, 6));
            bindText(patient, 2, "病人" + std::to_string(i));
            sqlite3_bind_int(patient, 3, random.bounded(2));
            bindText(patient, 4, born.toString(Qt::ISODate).toStdString());
            bindText(patient, 5, key(random.bounded(kCounties) + 1, 5));
            // About one patient in ten is dead and one in four is in hospital, from bounded(10) ==
            // 0 and bounded(4) == 0.
            sqlite3_bind_int(patient, 6, random.bounded(10) == 0);
            sqlite3_bind_int(patient, 7, random.bounded(4) == 0);
            bindText(patient, 8, "某市某路" + std::to_string(i) + "号");
            for (int k = 0; k < 3; ++k)
                bindText(patient, 9 + k, key(3 * random.bounded(kLevelsPerKind) + k + 1, 5));
            bindText(patient, 12, "主诉" + std::to_string(i));
            step(patient);
        }
        sqlite3_finalize(patient);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        // analyze stores statistics for SQLite's planner, so both sides plan over the filled
        // tables.
        sqlite3_exec(db, "analyze", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Zero-pads number to width digits, so key(7, 5) is '00007'. number must have at most width
    // digits, because the pad count is unsigned.
    static std::string key(int number, int width)
    {
        std::string text = std::to_string(number);
        return std::string(std::size_t(width) - text.size(), '0') + text;
    }
    static void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    static sqlite3_stmt* prepare(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
    static void bindText(sqlite3_stmt* statement, int index, const std::string& text)
    {
        sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    // Reset lets the same statement run again. Bindings stay until rebound, and every caller here
    // rebinds each parameter before the next step.
    static void step(sqlite3_stmt* statement)
    {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
};

// Built on the first call and kept until exit. main calls both up front so building never falls
// inside a timed run.
BenchInstallation& full()
{
    static BenchInstallation installation(kPatients);
    return installation;
}

BenchInstallation& onePatient()
{
    static BenchInstallation installation(1);
    return installation;
}

/// The program as its start-up leaves it, its configuration read.
struct BenchProgram {
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<carewick::TFrm_MDI> mainWindow;
    std::unique_ptr<framework::TDMain> dataModule;

    BenchProgram()
    {
        // Any dialog that is not scripted ends the process with status 2, so a benchmark never
        // waits on a modal dialog.
        dialogs.onUnexpected([](const QString& what) {
            std::fprintf(stderr, "unexpected dialog: %s\n", what.toUtf8().constData());
            std::exit(2);
        });
        // The clock is fixed before the main window is made, and the window opens on the full
        // installation's directory.
        carewick::CaseClock::set([] { return kToday; });
        mainWindow = std::make_unique<carewick::TFrm_MDI>(nullptr, full().dir.path());
        framework::SetProgramMainWindow(*mainWindow);
        dataModule = framework::CreateServerDataModule(carewick::TFrm_MDI::applicationTitle());
        mainWindow->show();
        mainWindow->FormActivate();
    }
    // The window is destroyed before the data module, the reverse of the order member destruction
    // would give by itself.
    ~BenchProgram()
    {
        mainWindow.reset();
        dataModule.reset();
    }

    /// Points the main connection at the main database of an installation.
    void useDatabase(const BenchInstallation& installation)
    {
        dataModule->Conn_Main->setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(installation.mainDb));
    }
};

// Global so that main can destroy it with reset while the QApplication still exists.
std::unique_ptr<BenchProgram> benchProgram;

// Made on first use, within the setup of the first benchmark that needs it.
BenchProgram& program()
{
    if (!benchProgram)
        benchProgram = std::make_unique<BenchProgram>();
    return *benchProgram;
}

// A default filter leaves every filter open. bounded sets ages 60 to 70, the same values
// windowQuery types and rawQuery binds.
carewick::CanJiFilter ages(bool bounded)
{
    carewick::CanJiFilter filter;
    if (bounded) {
        filter.minAge = 60;
        filter.maxAge = 70;
    }
    return filter;
}

void rawQuery(benchmark::State& state, bool bounded)
{
    // Built once for the SQLite dialect, from the same filter and day the window uses.
    const carewick::CanJiStatement s = carewick::BuildCanJiQuery(platform::Dialect::SQLite, ages(bounded), kToday);
    sqlite3* db = nullptr;
    sqlite3_open(full().mainDb.toUtf8().constData(), &db);
    const QByteArray text = s.sql.toUtf8();
    long long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing sits inside the timed loop, so each run pays for it.
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        // SQLITE_STATIC is enough because the literal lives for the whole program.
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":today"), "2008-06-01", -1, SQLITE_STATIC);
        if (bounded) {
            sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":minAge"), 60);
            sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":maxAge"), 70);
        }
        rows = ReadEveryRowAndFinalize(stmt);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

void windowQuery(benchmark::State& state, bool bounded)
{
    program().useDatabase(full());
    // Parented to the main window. The unique_ptr deletes it when the function ends.
    auto window = std::make_unique<carewick::TFrm_QryCanJi>(program().mainWindow.get());
    if (bounded) {
        window->ed_Min->setText(QStringLiteral("60"));
        window->ed_Max->setText(QStringLiteral("70"));
    }
    window->show();
    // Events from showing the window are handled before timing starts.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window->cmp_FindClick();
        // Queued events left by each query run with the clock paused, so the next run starts from
        // a settled window.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The dataset's record count after the last run, shown beside the raw side's rows counter.
    state.counters["rows"] = double(window->Qry_Main->recordCount());
}

void BM_RawQueryAll(benchmark::State& state) { rawQuery(state, false); }
BENCHMARK(BM_RawQueryAll)->Unit(benchmark::kMillisecond);
void BM_QryCanJiAll(benchmark::State& state) { windowQuery(state, false); }
BENCHMARK(BM_QryCanJiAll)->Unit(benchmark::kMillisecond);
void BM_RawQueryAges(benchmark::State& state) { rawQuery(state, true); }
BENCHMARK(BM_RawQueryAges)->Unit(benchmark::kMillisecond);
void BM_QryCanJiAges(benchmark::State& state) { windowQuery(state, true); }
BENCHMARK(BM_QryCanJiAges)->Unit(benchmark::kMillisecond);

/// The patient file opened for one patient, as 调阅档案 opens it, then closed.
void patientFile(benchmark::State& state, const BenchInstallation& installation)
{
    program().useDatabase(installation);
    // Each iteration creates, shows and destroys the window, all timed. Events left behind are
    // handled with the clock paused.
    for (auto _ : state) {
        auto window = std::make_unique<carewick::TFrm_Patient>(program().mainWindow.get(), kPatientKey);
        window->show();
        // Reading the count keeps the dataset's work from being dropped as unused.
        benchmark::DoNotOptimize(window->Qry_Main->recordCount());
        window.reset();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The same code runs on the 50,000-patient database and on the one-patient copy, so their ratio
// shows what the other rows add to opening one file.
void BM_PatientFileOneOfMany(benchmark::State& state) { patientFile(state, full()); }
BENCHMARK(BM_PatientFileOneOfMany)->Unit(benchmark::kMillisecond);
void BM_PatientFileAlone(benchmark::State& state) { patientFile(state, onePatient()); }
BENCHMARK(BM_PatientFileAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    full();
    onePatient();
    // Each entry names the window benchmark, then its baseline, then a limit of 1.5.
    const int status = runWithRatios(argc, argv,
                                     {{"BM_QryCanJiAll", "BM_RawQueryAll", 1.5},
                                      {"BM_QryCanJiAges", "BM_RawQueryAges", 1.5},
                                      {"BM_PatientFileOneOfMany", "BM_PatientFileAlone", 1.5}});
    // Destroyed here, while app still exists, because its widgets need a living QApplication.
    benchProgram.reset();
    return status;
}
