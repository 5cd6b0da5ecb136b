#pragma once
// One column of a data grid: which field it shows and how. Columns belong to
// the grid, not to the dataset, so a caption given to a column stays when
// the dataset reopens with fresh fields.
#include <QList>
#include <QString>

#include <optional>

namespace platform {

class Dataset;
struct Field;

struct GridColumn {
    QString name;           ///< the column's own name ("" when unnamed)
    QString fieldName;      ///< bound field, looked up ignoring case
    QString caption;
    bool visible = true;
    bool editable = true;
    int displayWidth = 10;  ///< in characters; the least the column gets
    /// Widen the column to its longest value when data arrive. Unset: only
    /// the columns that tell rows apart (identifiesRows) do.
    std::optional<bool> fitToContents;

    bool fitsToContents() const { return fitToContents.value_or(identifiesRows(fieldName)); }
    /// Keys and numbers (sID, OutID, sItemID, sCustID …) and the name (sName):
    /// cut short, rows cannot be told apart.
    static bool identifiesRows(const QString& fieldName);

    /// A column as the field describes it; editable only when asked for and
    /// the field is not read-only.
    static GridColumn fromField(const Field& field, bool editable);
    /// One column per field of an open dataset, in field order.
    static QList<GridColumn> fromFields(const Dataset& dataset, bool editable);
};

}  // namespace platform
