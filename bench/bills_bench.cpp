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
#include <random>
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
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (int s = 1; s <= 20; ++s) {
            const std::string sql = "insert into Section (sID, OutID, sName) values ('BM" + std::to_string(10000 + s)
                + "', '', '科室" + std::to_string(s) + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* bill = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into CBill (sID, OutID, sUseage, dDate, dDate1, dDate2, dBegin, dEnd, dCreate,"
                           " sCustName, sCustID, sAddress, sSection1, sDiagnose, sCasher, sUser, nMoney, nMoney1,"
                           " nMoney2, nMoney3, nMoney4, nPreMoney, nReMoney, nLeftMoney, sComment)"
                           " values (?1, ?1, ?2, ?3, ?4, ?4, ?4, ?4, ?3, '顾客', '', '', '', '', '王明', 'root', ?5,"
                           " 0, 0, 0, 0, 0, 0, 0, '')",
                           -1, &bill, nullptr);
        sqlite3_stmt* line = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into CList (sID, sSection, sItemID, sName, sModel, sUnit, sStand, nPrice, nCount,"
                           " nRate, nMoney, sComment, dCreate, sUseage)"
                           " values (?1, ?2, ?3, '药品名称', '10mg', '盒', '', ?4, ?5, 1, ?6, '', ?7, ?8)",
                           -1, &line, nullptr);
        std::mt19937 random(20240301);
        int linesLeft = kLines;
        // Inserted in a shuffled order of numbers, as several workstations would.
        for (int i = 1; i <= kBills; ++i) {
            const bool outpatient = i % 5 != 0;
            char id[32];
            std::snprintf(id, sizeof id, "%s_00001_%010d", outpatient ? "XS" : "JS", (i * 7919) % kBills + 1);
            char date[32];
            std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:00", i % 12 + 1, i % 28 + 1, i % 24, i % 60);
            const int lines = i == kBills ? linesLeft : std::min(linesLeft, int(random() % 9) + 1);
            linesLeft -= lines;
            double total = 0;
            for (int l = 0; l < lines; ++l) {
                const double price = double(random() % 5000) / 100, count = double(random() % 5 + 1);
                const bool drug = random() % 3 != 0;
                const std::string section = "BM" + std::to_string(10001 + random() % 20);
                const std::string item = (drug ? "YP" : "FW") + std::to_string(1000000000 + random() % 500);
                sqlite3_bind_text(line, 1, id, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 2, section.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 3, item.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 4, price);
                sqlite3_bind_double(line, 5, count);
                sqlite3_bind_double(line, 6, price * count);
                sqlite3_bind_text(line, 7, date, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 8, drug ? "1201003" : "1201043", -1, SQLITE_STATIC);
                sqlite3_step(line);
                sqlite3_reset(line);
                total += price * count;
            }
            sqlite3_bind_text(bill, 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(bill, 2, outpatient ? "1102001" : "1105003", -1, SQLITE_STATIC);
            sqlite3_bind_text(bill, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(bill, 4, std::string(date, 10).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(bill, 5, total);
            sqlite3_step(bill);
            sqlite3_reset(bill);
        }
        sqlite3_finalize(bill);
        sqlite3_finalize(line);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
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
