#pragma once
// The base-data pickers of the statistics windows, both the outside
// library's picker: a report type over Querys on the main connection (query
// and summary dialogs), and a section to add over Section (department and
// entry windows).
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Connection;
}

namespace statfold {

struct PickedType {
    QString key;   ///< Querys.sID
    QString name;  ///< Querys.sName
};

/// The row the user picked; nothing when cancelled or the picker failed
/// (the picker reports its own failures).
std::optional<PickedType> PickReportType();

/// The report type a clerk typed instead of picking: the Querys row whose
/// key or name is the text, else the one row whose name holds it. Throws
/// framework::KtError saying why when no row, or more than one, fits.
PickedType FindReportType(const QString& typed);

struct PickedSection {
    QVariant key;   ///< Section.sID
    QVariant name;  ///< Section.sName
    QVariant beds;  ///< Section.nBed when asked for, else null
};

/// A section to add ("选择要增加的科室") picked on `connection`, with its bed
/// count when withBeds; nothing when cancelled or the picker failed.
std::optional<PickedSection> PickSectionToAdd(platform::Connection* connection, bool withBeds);

}  // namespace statfold
