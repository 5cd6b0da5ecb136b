#pragma once
// The report-type picker of the query and summary dialogs: the outside
// library's base-data picker over Querys on the main connection.
#include <QString>

#include <optional>

namespace statfold {

struct PickedType {
    QString key;   ///< Querys.sID
    QString name;  ///< Querys.sName
};

/// The row the user picked; nothing when cancelled or the picker failed
/// (the picker reports its own failures).
std::optional<PickedType> PickReportType();

}  // namespace statfold
