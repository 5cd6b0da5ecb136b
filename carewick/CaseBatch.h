#pragma once
// Saving a medication-guidance or check batch: all rows of the list go into
// ServList or CheckList in one transaction, so a failure inserts nothing
// and the window keeps its rows; a guardian changed in the guidance header
// is written in the same transaction. The ids the save inserted are kept
// for the program run (shared by every window of that kind), and printing
// shows those of them that belong to the patient in the printout's header;
// before any save it shows none.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace carewick {

enum class BatchKind { ServList, CheckList };

/// One row of the guidance list as typed: name, dose, unit, use, precautions.
struct ServRow {
    QVariant sName, nCount, sUnit, sUse, sComment;
};

/// The guardian name and telephone to write back to the patient.
struct GuardianChange {
    QString name, phone;
};

class CaseBatch {
public:
    /// Gives the open query's batch columns their captions and widths (by
    /// what they hold), so grids and exported sheets never show column
    /// names; the row counter nID is hidden. Columns the query lacks are skipped.
    static void CaptionColumns(platform::Dataset& query, BatchKind kind);

    /// Writes the guardian (when given) and inserts the rows for the patient,
    /// all in one transaction; doses are checked first (a bad one throws
    /// CaseInputError naming the row, nothing written). A failure writes
    /// nothing and throws KtError saying which part failed
    /// ("[UpdateJianHuren]更新监护人出错!" or "[SaveServList]保存用药指导出错!",
    /// then the cause). Returns the new ids, which also become the last
    /// ServList batch when there are rows.
    static QList<qlonglong> SaveServList(platform::Connection& connection, const QString& patientKey,
                                         const QList<ServRow>& rows, const QString& doctor, const QDate& date,
                                         const std::optional<GuardianChange>& guardian = std::nullopt);
    /// The same for check notes, which need a patient (else CaseInputError
    /// "请先选择病人！", nothing written); the doctor may be empty, and an
    /// invalid date stands for today.
    static QList<qlonglong> SaveCheckList(platform::Connection& connection, const QString& patientKey,
                                          const QStringList& notes, const QString& doctor, const QDate& date);

    /// The ids of the batch last saved in this run ("" before any save).
    static QList<qlonglong> LastBatch(BatchKind kind);
    static void SetLastBatch(BatchKind kind, const QList<qlonglong>& ids);

    /// "select * from <table> where sID=:sid and nID in (:id0, :id1 ...)"
    /// with the patient and the ids bound: the rows of the batch that belong
    /// to that patient. With no ids a statement that finds no row.
    static QString BatchSql(BatchKind kind, const QList<qlonglong>& ids, const QString& patientKey,
                            QVariantMap& params);
};

}  // namespace carewick
