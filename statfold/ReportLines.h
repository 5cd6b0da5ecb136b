#pragma once
// The section rows of one monthly report in QList, as the entry windows'
// grids hold them: one text per grid column, column 0 the section key
// (sV1), column 1 its name (sV2), column c the figure nV(c-1).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

namespace statfold::ReportLines {

/// The rows of the report, by section key; figures as their shortest text,
/// Null as empty. Throws platform::DbError.
QList<QStringList> Load(platform::Connection& conn, const QString& sID, int columns);

/// Replaces every row of the report in one transaction: the server's
/// DelQListRec, one insert per row with each figure as its number (empty
/// cells 0), and last `header` (posting the report's header row, so a
/// dataset in insert or edit state stays so when a row fails). On any
/// failure nothing is changed and the error is thrown.
void Save(platform::Connection& conn, const QString& sID, const QList<QStringList>& rows, int columns,
          const std::function<void()>& header = {});

/// Deletes the report's rows and then its header (`deleteHeader`) in one transaction.
void Delete(platform::Connection& conn, const QString& sID, const std::function<void()>& deleteHeader);

}  // namespace statfold::ReportLines
