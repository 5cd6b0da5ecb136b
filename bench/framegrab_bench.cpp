// The photo desk's journal (流水) over 2,000 records, each with a 123,894-byte
// photo (172 x 240, 24-bit BMP), the database made by the desk's schema:
//   the journal opens and shows its first photo   <= 1.5x raw SQLite
//   (the floor: a raw connection as SQLite opens it; the programs keep a
//   larger page cache, so a second line prints the raw reads with that
//   cache too, unlimited)
// The journal's figure runs from creating the window until it is on screen
// with the list and the first row's photo; the raw figure prepares the same
// two statements (the listed columns of every record, then the first row's
// photo by its key), steps them and reads every column.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "ApplicationSetup.h"
#include "Connection.h"
#include "ScriptedDialogService.h"
#include "TFrm_bill.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 2000;
constexpr qsizetype kPhotoBytes = 123894;
constexpr const char* kListSql = "select sID, shospital, sHandler from VidioBill";

// A crop as the desk stores it; each record's differs in its first pixels.
QByteArray photo(int record)
{
    static const QByteArray base = [] {
        QImage image(172, 240, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < image.width() * 3; ++x)
                line[x] = static_cast<uchar>(x * 7 + y * 3);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }();
    QByteArray bytes = base;
    const QByteArray mark = QByteArray::number(record);
    bytes.replace(54, mark.size(), mark);  // the pixels start after the 54-byte headers
    return bytes;
}

struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    std::string firstKey;

    BenchDb()
    {
        CreateSchemaDatabase(path, QStringLiteral("framegrab"));
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into VidioBill (sID, shospital, sHandler, oPicture) values (?1, ?2, ?3, ?4)",
                           -1, &insert, nullptr);
        for (int i = 0; i < kRecords; ++i) {
            // Keys as the desk draws them when no number is typed: GUIDs, in no order.
            const std::string key = QUuid::createUuidV5(QUuid(), QString::number(i)).toString().toUpper().toStdString();
            const std::string hospital = "ZY" + std::to_string(100000 + i);
            const std::string handler = "医师" + std::to_string(i % 17);
            const QByteArray bytes = photo(i);
            if (bytes.size() != kPhotoBytes) {
                std::fprintf(stderr, "photo of %lld bytes\n", static_cast<long long>(bytes.size()));
                std::exit(2);
            }
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, hospital.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, handler.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 4, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        // The journal's first row: the first its list statement returns.
        sqlite3_stmt* first = nullptr;
        sqlite3_prepare_v2(db, kListSql, -1, &first, nullptr);
        sqlite3_step(first);
        firstKey = reinterpret_cast<const char*>(sqlite3_column_text(first, 0));
        sqlite3_finalize(first);
        sqlite3_close(db);
    }
};

BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

/// The raw reads; `pragma`, when given, configures the raw connection first.
void rawListAndFirstPhoto(benchmark::State& state, const char* pragma)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    if (pragma)
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, kListSql, -1, &list, nullptr);
        const RawRead rows = ReadEveryRow(list);
        sqlite3_finalize(list);
        sqlite3_stmt* picture = nullptr;
        sqlite3_prepare_v2(db, "select oPicture from VidioBill where sID = ?1", -1, &picture, nullptr);
        sqlite3_bind_text(picture, 1, benchDb().firstKey.c_str(), -1, SQLITE_STATIC);
        const RawRead blob = ReadEveryRow(picture);
        sqlite3_finalize(picture);
        if (rows.rows != kRecords || blob.rows != 1)
            state.SkipWithError("the raw reads did not find the rows");
        benchmark::DoNotOptimize(rows.sink + blob.sink);
    }
    sqlite3_close(db);
}
void BM_RawListAndFirstPhoto(benchmark::State& state)
{
    rawListAndFirstPhoto(state, nullptr);
}
BENCHMARK(BM_RawListAndFirstPhoto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

// The same with the page cache the programs' connections keep (16 MiB), so
// the list's pages stay cached between openings on both sides: printed
// beside the floor, to show what the window itself costs.
void BM_RawListAndFirstPhotoSameCache(benchmark::State& state)
{
    rawListAndFirstPhoto(state, "PRAGMA cache_size = -16384");
}
BENCHMARK(BM_RawListAndFirstPhotoSameCache)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

void BM_JournalShowsItsFirstPhoto(benchmark::State& state)
{
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) {
        std::fprintf(stderr, "unexpected dialog: %s\n", what.toUtf8().constData());
        std::exit(2);
    });
    platform::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(benchDb().path));
    connection.open();
    for (auto _ : state) {
        bool shown = false;
        auto journal = std::make_unique<framegrab::TFrm_bill>(connection);
        // The window is up with its list and photo: the user looks, and cancels.
        dialogs.answerModal([&](QDialog&) {
            shown = journal->img_main->pixmap().size() == QSize(172, 240);
            return int(QDialog::Rejected);
        });
        QString chosen;
        journal->ShowBill(chosen);
        state.PauseTiming();
        if (!shown)
            state.SkipWithError("the journal did not show the first photo");
        journal.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JournalShowsItsFirstPhoto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    framework::PrepareApplication();  // as the photo desk's start-up does
    benchDb();
    return runWithRatios(argc, argv,
                         {{"BM_JournalShowsItsFirstPhoto", "BM_RawListAndFirstPhoto", 1.5},
                          {"BM_JournalShowsItsFirstPhoto", "BM_RawListAndFirstPhotoSameCache", 0, {},
                           "  against the same page cache"}});
}
