#pragma once
// The section rows of one monthly report in QList. A row leaves the entry
// grid once, as a ReportRow with its figures as numbers: the key (sV1), the
// name (sV2) and figure k for grid column k + 2, stored in nV(k+1).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Connection;
}

namespace statfold {

struct ReportRow {
    QString sV1;  ///< section key
    QString sV2;  ///< section name
    std::vector<std::optional<double>> figures;  ///< nV1 at [0]; no value: Null, an empty cell

    bool operator==(const ReportRow&) const = default;
    /// The row as the grid shows it: key, name, each figure as its shortest text.
    QStringList texts() const;
};

namespace ReportLines {

/// The rows of the report, by section key, with `columns` grid columns
/// (figures columns - 2). Throws platform::DbError.
QList<ReportRow> Load(platform::Connection& conn, const QString& sID, int columns);

/// Replaces every row of the report in one transaction: the server's
/// DelQListRec, one insert per row of columns - 2 figures (a figure with no
/// value is stored as 0), and last `header` (posting the report's header
/// row, so a dataset in insert or edit state stays so when a row fails). On
/// any failure nothing is changed and the error is thrown.
void Save(platform::Connection& conn, const QString& sID, const QList<ReportRow>& rows, int columns,
          const std::function<void()>& header = {});

/// Deletes the report's rows and then its header (`deleteHeader`) in one transaction.
void Delete(platform::Connection& conn, const QString& sID, const std::function<void()>& deleteHeader);

}  // namespace ReportLines
}  // namespace statfold
