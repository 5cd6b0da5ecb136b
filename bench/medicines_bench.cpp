// The medicine register's two lists over 100,000 medicines in 200
// categories, in an installation made by the installation builder:
//   refreshing the medicine search      <= 2x raw SQLite running its query
//   refreshing the count per category   <= 2x raw SQLite running its query
// A refresh is the window's own: the query read into its dataset, the labels,
// the grid's columns and footer (the window shown offscreen, maximised in the
// main window; the repaint between refreshes is not counted). The raw figure prepares the same SQL, steps every row and
// reads every column.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "Dataset.h"
#include "InstallationBuilder.h"
#include "MedicalLists.h"
#include "ProgramStartup.h"
#include "ScriptedDialogService.h"
#include "TDMain.h"
#include "TFrm_FindMedical.h"
#include "TFrm_MDI.h"
#include "TFrm_MDTypeCount.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kMedicines = 100000;
constexpr int kCategories = 200;

struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));

    BenchDb()
    {
        // An installation as a customer gets it: every local schema script.
        InstallationBuilder(dir.path()).build();
        fill();
    }

    void fill()
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* category = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into FitType (sID, OutID, sName, sShort, lEnable, sUseage)"
                           " values (?1, ?1, ?2, 'LB', 1, '1201013')",
                           -1, &category, nullptr);
        for (int i = 1; i <= kCategories; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "%05d", i);
            const std::string name = "药品类别" + std::to_string(i);
            sqlite3_bind_text(category, 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(category, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(category);
            sqlite3_reset(category);
        }
        sqlite3_finalize(category);
        sqlite3_stmt* medicine = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into Fittings (sID, OutID, sName, sShort, sName2, sShort2, sModel, sUnit, nPrice,"
                           " sType, lEnable, sComment, sCompID, sUseage, sStand)"
                           " values (?1, ?1, ?2, ?3, ?4, ?5, '10mg*20', '盒', ?6, ?7, ?8, NULL, '', '1201003', '')",
                           -1, &medicine, nullptr);
        for (int i = 1; i <= kMedicines; ++i) {
            char id[16], type[16], shortCode[16], aliasCode[16];
            std::snprintf(id, sizeof id, "YP%010d", i);
            std::snprintf(type, sizeof type, "%05d", i % kCategories + 1);
            std::snprintf(shortCode, sizeof shortCode, "YPMC%d", i);
            std::snprintf(aliasCode, sizeof aliasCode, "BM%d", i);
            const std::string name = "药品名称" + std::to_string(i);
            const std::string alias = "别名" + std::to_string(i);
            sqlite3_bind_text(medicine, 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(medicine, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(medicine, 3, shortCode, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(medicine, 4, alias.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(medicine, 5, aliasCode, -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(medicine, 6, (i % 500) * 0.25);
            sqlite3_bind_text(medicine, 7, type, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(medicine, 8, i % 10 != 0);
            sqlite3_step(medicine);
            sqlite3_reset(medicine);
        }
        sqlite3_finalize(medicine);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

/// Prepares the SQL, steps every row and reads every column.
void rawQuery(benchmark::State& state, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    const QByteArray text = sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        const long long sink = ReadEveryRow(stmt).sink;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
}

/// The program as the start-up leaves it (main window, then data module),
/// on the bench database beside it.
struct BenchProgram {
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<medicines::TFrm_MDI> mainWindow;
    std::unique_ptr<framework::TDMain> dataModule;

    BenchProgram()
    {
        // A message box would mean the refresh failed: stop rather than measure it.
        dialogs.onUnexpected([](const QString& what) {
            std::fprintf(stderr, "unexpected dialog: %s\n", what.toUtf8().constData());
            std::exit(2);
        });
        mainWindow = std::make_unique<medicines::TFrm_MDI>(nullptr, benchDb().dir.path());
        dataModule = framework::CreateDataModuleFor(*mainWindow);
        mainWindow->resize(1024, 768);
        mainWindow->show();
    }
    ~BenchProgram()
    {
        mainWindow.reset();
        dataModule.reset();
    }
};

/// Made on first use; ended in main() while the application still exists.
std::unique_ptr<BenchProgram> benchProgram;

BenchProgram& program()
{
    if (!benchProgram)
        benchProgram = std::make_unique<BenchProgram>();
    return *benchProgram;
}

/// Opens a list window from the main window's menu and refreshes it, again and again.
template <typename Window>
void windowRefresh(benchmark::State& state, void (medicines::TFrm_MDI::*open)(), QPointer<Window>& opened)
{
    (program().mainWindow.get()->*open)();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        opened->cmd_RefreshClick();
        // The repaint that follows draws the rows in view, whatever the list's length.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(opened->Qry_Main->recordCount());
    opened->close();
    QCoreApplication::processEvents();
}

void BM_RawFindMedical(benchmark::State& state)
{
    rawQuery(state, medicines::FindMedicalList().sql);
}
BENCHMARK(BM_RawFindMedical)->Unit(benchmark::kMillisecond);

void BM_FindMedicalRefresh(benchmark::State& state)
{
    windowRefresh(state, &medicines::TFrm_MDI::Mnu_MainQuery_SearchClick, medicines::Frm_FindMedical);
}
BENCHMARK(BM_FindMedicalRefresh)->Unit(benchmark::kMillisecond);

void BM_RawTypeCount(benchmark::State& state)
{
    rawQuery(state, medicines::TypeCountList().sql);
}
BENCHMARK(BM_RawTypeCount)->Unit(benchmark::kMillisecond);

void BM_TypeCountRefresh(benchmark::State& state)
{
    windowRefresh(state, &medicines::TFrm_MDI::Mnu_MainQuery_TypeClick, medicines::Frm_MDTypeCount);
}
BENCHMARK(BM_TypeCountRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchDb();
    const int status = runWithRatios(argc, argv,
                                     {{"BM_FindMedicalRefresh", "BM_RawFindMedical", 2.0},
                                      {"BM_TypeCountRefresh", "BM_RawTypeCount", 2.0}});
    benchProgram.reset();
    return status;
}
