#pragma once
// Saving a medication-guidance or check batch: all rows of the list go into
// ServList or CheckList in one transaction, so a failure inserts nothing
// and the window keeps its rows. The ids the save inserted are kept for the
// program run (shared by every window of that kind), and printing shows
// exactly those rows; before any save it shows none.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {
class Connection;
}

namespace carewick {

enum class BatchKind { ServList, CheckList };

/// One row of the guidance list as typed: name, dose, unit, use, precautions.
struct ServRow {
    QVariant sName, nCount, sUnit, sUse, sComment;
};

class CaseBatch {
public:
    /// Inserts the rows for the patient; doses are checked first (a bad one
    /// throws CaseInputError naming the row, nothing inserted). Returns the
    /// new ids, which also become the last ServList batch.
    static QList<qlonglong> SaveServList(platform::Connection& connection, const QString& patientKey,
                                         const QList<ServRow>& rows, const QString& doctor, const QDate& date);
    /// The same for check notes.
    static QList<qlonglong> SaveCheckList(platform::Connection& connection, const QString& patientKey,
                                          const QStringList& notes, const QString& doctor, const QDate& date);

    /// The ids of the batch last saved in this run ("" before any save).
    static QList<qlonglong> LastBatch(BatchKind kind);
    static void SetLastBatch(BatchKind kind, const QList<qlonglong>& ids);

    /// "select * from <table> where nID in (:id0, :id1 ...)" with the ids
    /// bound; with no ids a statement that finds no row.
    static QString BatchSql(BatchKind kind, const QList<qlonglong>& ids, QVariantMap& params);
};

}  // namespace carewick
