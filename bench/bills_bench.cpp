// The outpatient bill window over 100,000 bills and 500,000 lines in a
// database made by the local schema scripts:
//   opening the window's datasets and moving to the last bill (its first
//   activation)  <= 2x raw SQLite reading the same rows
// The raw baseline prepares, binds and steps the same three statements the
// window reads (the outpatient bills in number order, the lines of the last
// bill, the sections) and reads every column of every row.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "BaseVersion.h"
#include "Connection.h"
#include "Dataset.h"
#include "ProgramStartup.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "TFrm_CBill.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

constexpr int kBills = 100000;
constexpr int kLines = 500000;

struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    std::string lastOutpatient;

    BenchDb()
    {
        CreateLocalSchemaDatabase(path);
        fill();
    }

    void fill()
    {
        FillBills(path, kBills, kLines);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt* last = nullptr;
        sqlite3_prepare_v2(db, "select max(sID) from CBill where sUseage='1102001'", -1, &last, nullptr);
        sqlite3_step(last);
        lastOutpatient = reinterpret_cast<const char*>(sqlite3_column_text(last, 0));
        sqlite3_finalize(last);
        sqlite3_close(db);
    }
};

BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

long long readAll(sqlite3* db, const char* sql, const char* param)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (param)
        sqlite3_bind_text(stmt, 1, param, -1, SQLITE_STATIC);
    const long long sink = ReadEveryRow(stmt).sink;
    sqlite3_finalize(stmt);
    return sink;
}

void BM_RawBillsAndLastLines(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    for (auto _ : state) {
        long long sink = readAll(db, "Select * From CBill Where sUseage=?1 Order By sID", "1102001");
        sink += readAll(db, "Select * From CList Where sID=?1 Order By nID", benchDb().lastOutpatient.c_str());
        sink += readAll(db, "Select * From [Section]", nullptr);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawBillsAndLastLines)->Unit(benchmark::kMillisecond);

/// The main window and data module a bill window needs, on the bench database.
struct Program {
    std::unique_ptr<framework::TFrm_BaseMDI> mdi;
    std::unique_ptr<framework::TDMain> dataModule;

    Program()
    {
        mdi = std::make_unique<framework::TFrm_BaseMDI>(framework::BaseVersion::V1, nullptr,
                                                         QFileInfo(benchDb().path).path());
        mdi->sNetConnectionString = mdi->sLocalConnectionString;
        dataModule = framework::CreateDataModuleFor(*mdi);
        dataModule->Conn_Main->open();
    }
    ~Program()
    {
        dataModule.reset();
        mdi.reset();
        framework::DMain = nullptr;
        framework::Frm_MDI = nullptr;
    }
};

void BM_OutpatientWindowOpensAtTheLastBill(benchmark::State& state)
{
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<billwright::TFrm_CBill>();
        state.ResumeTiming();
        window->FormActivate();
        state.PauseTiming();
        if (window->sBillID() != QString::fromStdString(benchDb().lastOutpatient))
            state.SkipWithError("the window did not stand on the last bill");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutpatientWindowOpensAtTheLastBill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchDb();
    return runWithRatios(argc, argv, {{"BM_OutpatientWindowOpensAtTheLastBill", "BM_RawBillsAndLastLines", 2.0}});
}
