#pragma once
// One column of a data grid: which field it shows and how. Columns belong to
// the grid, not to the dataset, so a caption given to a column stays when
// the dataset reopens with fresh fields.
#include <QList>
#include <QString>

namespace platform {

class Dataset;
struct Field;

struct GridColumn {
    QString name;           ///< the column's own name ("" when unnamed)
    QString fieldName;      ///< bound field, looked up ignoring case
    QString caption;
    bool visible = true;
    bool editable = true;
    int displayWidth = 10;  ///< in characters

    /// A column as the field describes it; editable only when asked for and
    /// the field is not read-only.
    static GridColumn fromField(const Field& field, bool editable);
    /// One column per field of an open dataset, in field order.
    static QList<GridColumn> fromFields(const Dataset& dataset, bool editable);
};

}  // namespace platform
