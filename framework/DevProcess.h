#pragma once
// Grid and editor helpers the windows call after (re)opening their queries:
// columns of a grid from a query's fields, a footer summary on one column,
// a read-only grid, and a button editor prepared for look-up.
#include "ButtonEdit.h"

#include <QString>

namespace platform {
class DataGrid;
class Dataset;
}  // namespace platform

namespace framework {

/// Shows the query in the grid with one column per field, in field order:
/// visible as the field is, captioned with its display label, editable only
/// when `editable` and the field is writable. With `clear` the grid's
/// columns are replaced, otherwise the new ones follow them. False on an
/// error (a missing grid or query), shown with `showErrors` as
/// "[DrawDataGrid]画数据表格出错！\r" + the error text.
bool DrawDataGrid(platform::DataGrid* view, platform::Dataset* query, bool clear, bool showErrors,
                  bool editable);

/// A footer summary on the column bound to the field: kind 0 none, 1 sum,
/// 2 minimum, 3 maximum, 4 count, 5 average; an empty format is ",0.00;-,0.00".
/// False, changing nothing, when the grid has no dataset, the dataset (open)
/// lacks the field, no column shows it, or the kind is none of these.
bool SetColumnSummary(platform::DataGrid* view, const QString& fieldName, int kind, const QString& format);

/// No cell of the grid can be edited any more; data rows are 20 pixels high.
void SetGridReadOnly(platform::DataGrid* view);

/// Prepares a button editor for look-up: empties its text, vUserValue1..3
/// become empty texts, vUserValue4 the editor's Tag as decimal text,
/// vUserValue5 the filter and vUserValue6 the table. The handler becomes the
/// button handler only when the editor has none yet.
void BindLookupEdit(platform::ButtonEdit* editor, const QString& table, const QString& filter,
                    const platform::ButtonEdit::ButtonHandler& handler);

}  // namespace framework
