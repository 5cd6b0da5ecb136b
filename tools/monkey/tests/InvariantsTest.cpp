// The checks after a run, over a fresh installation with one sound bill and
// one sound month report: clean, every program passes; each row then plants
// one fault and expects exactly one finding, naming it.
#include "InstallationChecks.h"
#include "StatFormulas.h"
#include "TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Which of the installation's three database files a planted statement runs against.
enum class Database { Local, Main, Photo };

// Matches the nV1 … nV49 figure columns that StatfoldInvariants compares.
constexpr int kFigures = 49;
// Each name that CheckInstallation pairs with invariants; a sound installation must give none of
// them a finding.
constexpr const char* kPrograms[] = {"billwright", "medicines", "linkset", "statfold", "carewick", "framegrab"};

class InvariantsTest : public ::testing::Test {
protected:
    clinictest::Installation installation{true, true};

    QString file(Database database) const
    {
        switch (database) {
        case Database::Local: return installation.localDatabase();
        case Database::Main: return installation.base + QStringLiteral("SysData/Hospital.db");
        case Database::Photo: return installation.base + QStringLiteral("framegrab/SysData.MDB");
        }
        return QString();
    }

    void execute(Database database, const QString& sql) const
    {
        // Writes through a plain SQLite connection because SqliteFile opens read-only.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file(database)).constData(), &db), SQLITE_OK);
        char* message = nullptr;
        const int status = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        const QString error = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(status, SQLITE_OK) << error.toStdString();
    }

    QStringList findings(const char* program) const
    {
        return monkey::CheckInstallation(QString::fromLatin1(program), installation.base);
    }

    // A bill of 12.50 from two lines, and an outpatient report whose one row
    // holds what the formulas make of 1, 2, 3 ...
    void SetUp() override
    {
        // Closes the fixture's connection first, so from here on only execute's connections touch
        // the files.
        installation.db.close();
        execute(Database::Local,
                QStringLiteral("INSERT INTO CBill (sID, nMoney) VALUES ('MZ0001', 12.5);"
                               "INSERT INTO CList (sID, nMoney) VALUES ('MZ0001', 10), ('MZ0001', 2.5);"));
        // The figures start as 1, 2, …, 49. calculateOutpatientFigures rewrites the ones it works
        // out, so the stored row already equals what the check works out, and the first value that
        // moved becomes workedColumn.
        std::vector<double> figures;
        for (int i = 0; i < kFigures; ++i)
            figures.push_back(i + 1);
        const std::vector<double> given = figures;
        statfold::formulas::calculateOutpatientFigures(figures);
        QStringList columns, values;
        for (int i = 0; i < kFigures; ++i) {
            columns << QStringLiteral("nV%1").arg(i + 1);
            // Seventeen significant digits let each double read back exactly, so the check's
            // comparison sees no rounding.
            values << QString::number(figures[std::size_t(i)], 'g', 17);
            // workedColumn counts like nV<n>, so the plant's %1 names that column; the check
            // reports it as grid column workedColumn + 1.
            if (workedColumn < 0 && figures[std::size_t(i)] != given[std::size_t(i)])
                workedColumn = i + 1;
        }
        // If the formulas changed nothing, there would be no worked-out figure for the statfold
        // plant to disturb.
        ASSERT_GT(workedColumn, 0);
        // sUseage "00002" marks an outpatient report, so it is worked out without a day count; sV1
        // "00001" is the section that the finding names.
        execute(Database::Main,
                QStringLiteral("INSERT INTO QBill (sID, sUseage) VALUES ('Q0001', '00002');"
                               "INSERT INTO QList (sID, sV1, %1) VALUES ('Q0001', '00001', %2);")
                    .arg(columns.join(u','), values.join(u',')));
    }

    int workedColumn = -1;  ///< the first figure nV<n> the formulas work out
};

TEST_F(InvariantsTest, ASoundInstallationPassesEveryProgram)
{
    for (const char* program : kPrograms)
        EXPECT_EQ(findings(program), QStringList()) << program;
}

// One planted fault: the statement run on one database, and the text the single finding must
// contain.
struct Plant {
    const char* fault;
    const char* program;
    Database database;
    const char* sql;      ///< %1: the first worked-out figure's number
    const char* named;    ///< what the one finding must name
};

// Each plant must give exactly one line. A dropped table is reported once by CheckKeys, and a
// dropped QList also makes statfold skip its figure pass.
const Plant kPlants[] = {
    {"a bill total off by 0.01", "billwright", Database::Local,
     "UPDATE CBill SET nMoney = 12.51 WHERE sID = 'MZ0001'", "bill MZ0001 stores the total 12.5100"},
    {"a bill line with a blank bill number", "billwright", Database::Local,
     "INSERT INTO CList (sID, nMoney) VALUES ('  ', 1)", "1 row(s) of CList without sID"},
    {"a missing bill-line table", "billwright", Database::Local, "DROP TABLE CList", "the table CList is missing"},
    {"a medicine without its key", "medicines", Database::Local,
     "INSERT INTO Fittings (sID, sName) VALUES (' ', 'x')", "of Fittings without sID"},
    {"a missing configuration table", "linkset", Database::Main, "DROP TABLE KtConfig",
     "the table KtConfig is missing"},
    {"a month row whose total is not its sum", "statfold", Database::Main,
     "UPDATE QList SET nV%1 = nV%1 + 1 WHERE sID = 'Q0001'", "report Q0001, section 00001"},
    {"a missing month-row table", "statfold", Database::Main, "DROP TABLE QList", "the table QList is missing"},
    {"a missing patient table", "carewick", Database::Main, "DROP TABLE Patient", "the table Patient is missing"},
    {"a photo without its case number", "framegrab", Database::Photo,
     "INSERT INTO VidioBill (sID) VALUES (' ')", "of VidioBill without sID"},
    {"a missing photo table", "framegrab", Database::Photo, "DROP TABLE VidioBill", "the table VidioBill is missing"},
};

class PlantedFaultTest : public InvariantsTest, public ::testing::WithParamInterface<Plant> {};

TEST_P(PlantedFaultTest, IsFoundOnceAndNamed)
{
    const Plant& plant = GetParam();
    execute(plant.database, QString::fromUtf8(plant.sql).replace(QStringLiteral("%1"), QString::number(workedColumn)));
    const QStringList found = findings(plant.program);
    // Fails with the whole list printed when the plant breaks a second rule as well, or none at
    // all.
    ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].contains(QString::fromUtf8(plant.named))) << found[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Invariants, PlantedFaultTest, ::testing::ValuesIn(kPlants),
                         [](const ::testing::TestParamInfo<Plant>& row) {
                             std::string name;
                             // Builds the test name from the fault text with each non-alphanumeric
                             // character turned into "_", e.g. "a missing photo table" becomes
                             // a_missing_photo_table.
                             for (const char* c = row.param.fault; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
