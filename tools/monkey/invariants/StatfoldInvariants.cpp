// Monthly statistics (each main database SysData/*.db):
//  - every report (QBill), report row (QList), department, section and
//    report type has its key;
//  - a stored report's totals and rates are what its figures make: working
//    its rows out again (StatFormulas.h: a ward report "00001" with its day
//    count, an outpatient report "00002") changes no stored figure, since
//    saving works them out first. Figures are nV1 … nV49 for grid columns
//    2 … 50; a ward report with no day count is not worked out.
#include "ProgramInvariants.h"

#include "StatFormulas.h"

#include <cmath>

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"QBill", "sID"}, {"QList", "sID"},   {"Dept", "sID"},
                               {"Section", "sID"}, {"Querys", "sID"}, {"Qtype", "sID"}};

constexpr int kFigures = 49;

QString figureColumns()
{
    QStringList names;
    for (int i = 1; i <= kFigures; ++i)
        names.append(QStringLiteral("IFNULL(L.nV%1, 0)").arg(i));
    return names.join(QStringLiteral(", "));
}

/// The first figure (as grid column) the formulas change, or -1.
int firstChanged(const std::vector<double>& stored, const std::vector<double>& worked)
{
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (std::abs(stored[i] - worked[i]) > 1e-9 * std::max(1.0, std::abs(stored[i])))
            return static_cast<int>(i) + 2;
    return -1;
}

}  // namespace

QStringList StatfoldInvariants(const QString& installation)
{
    QStringList faults;
    for (const QString& file : MainDatabases(installation, faults)) {
        SqliteFile db(file);
        faults += CheckKeys(db, kKeys);
        if (!db.hasTable(QStringLiteral("QBill")) || !db.hasTable(QStringLiteral("QList")))
            continue;
        const QList<QVariantList> rows = db.rows(
            QStringLiteral("SELECT B.sID, B.sUseage, IFNULL(B.nDay, 0), L.sV1, %1 FROM QBill B JOIN QList L"
                           " ON L.sID = B.sID WHERE B.sUseage IN ('00001', '00002') ORDER BY B.sID, L.nID")
                .arg(figureColumns()));
        if (!db.error().isEmpty())
            faults.append(QStringLiteral("%1: reports cannot be read: %2").arg(file, db.error()));
        for (const QVariantList& row : rows) {
            const bool ward = row[1].toString() == QLatin1String("00001");
            const double day = row[2].toDouble();
            if (ward && static_cast<long long>(day) == 0)
                continue;
            std::vector<double> stored;
            for (int i = 0; i < kFigures; ++i)
                stored.push_back(row[4 + i].toDouble());
            std::vector<double> worked = stored;
            if (ward)
                statfold::formulas::calculateWardFigures(worked, day, statfold::formulas::WardMode::Entry);
            else
                statfold::formulas::calculateOutpatientFigures(worked);
            if (const int column = firstChanged(stored, worked); column >= 0)
                faults.append(QStringLiteral("%1: report %2, section %3: column %4 holds %5, its figures make %6")
                                  .arg(file, row[0].toString(), row[3].toString())
                                  .arg(column)
                                  .arg(stored[column - 2])
                                  .arg(worked[column - 2]));
        }
    }
    return faults;
}

}  // namespace monkey
