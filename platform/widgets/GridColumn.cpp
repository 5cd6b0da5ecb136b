#include "GridColumn.h"

#include "Dataset.h"

namespace platform {

GridColumn GridColumn::fromField(const Field& field, bool editable)
{
    GridColumn column;
    column.fieldName = field.name;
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
