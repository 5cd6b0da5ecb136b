/*
 * Builds grid columns from a dataset's field descriptions and decides which field names mark
 * columns that tell rows apart.
 */
#include "GridColumn.h"

#include "Dataset.h"

namespace platform {

bool GridColumn::identifiesRows(const QString& fieldName)
{
    if (fieldName.compare(QLatin1String("sName"), Qt::CaseInsensitive) == 0
        || fieldName.compare(QLatin1String("OutID"), Qt::CaseInsensitive) == 0)
        return true;
    // The schema's text keys: "s" + a name ending in "ID" (sID, sItemID, sCustID).
    return fieldName.size() >= 3 && fieldName.startsWith(u's')
           && fieldName.endsWith(QLatin1String("ID"), Qt::CaseSensitive);
}

GridColumn GridColumn::fromField(const Field& field, bool editable)
{
    GridColumn column;
    column.fieldName = field.name;
    // An empty display label falls back to the field name.
    column.caption = field.displayLabel.isEmpty() ? field.name : field.displayLabel;
    column.visible = field.visible;
    column.editable = editable && !field.readOnly;
    column.displayWidth = field.displayWidth;
    return column;
}

QList<GridColumn> GridColumn::fromFields(const Dataset& dataset, bool editable)
{
    QList<GridColumn> columns;
    for (const Field& field : dataset.fields())
        columns << fromField(field, editable);
    return columns;
}

}  // namespace platform
