/*
 * Helpers that set up a DataGrid over a dataset: columns built from its fields, a column summary,
 * a read-only view and a lookup editor's values. Failures return false rather than throwing, and
 * only DrawDataGrid can show a message.
 */
#include "DevProcess.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "KtError.h"
#include "PlainMessage.h"

#include <QHeaderView>

namespace framework {

namespace {

constexpr int kReadOnlyRowHeight = 20;

}  // namespace

bool DrawDataGrid(platform::DataGrid* view, platform::Dataset* query, bool clear, bool showErrors,
                  bool editable)
{
    try {
        // A missing grid or dataset is thrown as KtError so that it reaches the same catch and,
        // with showErrors, the same message.
        if (!view || !query)
            throw KtError(view ? QStringLiteral("没有数据集。") : QStringLiteral("没有数据表格。"));
        if (view->dataset() != query)
            view->setDataset(query);
        platform::DatasetModel* model = view->datasetModel();
        QList<platform::GridColumn> columns;
        // Unless clear is set, the model's own columns are kept and one column per field is
        // appended after them; otherwise the grid gets only the field columns.
        if (!clear && model->hasOwnColumns())
            columns = model->columns();
        for (const platform::Field& field : query->fields())
            columns << platform::GridColumn::fromField(field, editable);
        view->setColumns(columns);
        return true;
    } catch (const std::exception& e) {
        if (showErrors) {
            ShowPlainMessage(QStringLiteral("[DrawDataGrid]画数据表格出错！\r") + ErrorText(e));
        }
        return false;
    }
}

bool SetColumnSummary(platform::DataGrid* view, const QString& fieldName, int kind, const QString& format)
{
    // kind must lie in SummaryKind's None..Average range, checked as an int before the cast.
    if (!view || kind < int(platform::SummaryKind::None) || kind > int(platform::SummaryKind::Average))
        return false;
    try {
        return view->setColumnSummary(fieldName, platform::SummaryKind(kind), format);
    } catch (const std::exception&) {
        return false;
    }
}

void SetGridReadOnly(platform::DataGrid* view)
{
    if (!view)
        return;
    view->verticalHeader()->setDefaultSectionSize(kReadOnlyRowHeight);
    platform::DatasetModel* model = view->datasetModel();
    // Only columns the model itself holds are rewritten, one at a time, with editable turned off.
    if (model->hasOwnColumns()) {
        const QList<platform::GridColumn> columns = model->columns();
        for (int i = 0; i < columns.size(); ++i) {
            platform::GridColumn column = columns[i];
            column.editable = false;
            model->setColumn(i, column);
        }
    }
    view->setReadOnly(true);
}

void BindLookupEdit(platform::ButtonEdit* editor, const QString& table, const QString& filter,
                    const platform::ButtonEdit::ButtonHandler& handler)
{
    if (!editor)
        return;
    editor->setText(QString());
    platform::ButtonEditValues& values = editor->values();
    values.vUserValue1 = QStringLiteral("");
    values.vUserValue2 = QStringLiteral("");
    values.vUserValue3 = QStringLiteral("");
    values.vUserValue4 = QString::number(editor->tag());
    values.vUserValue5 = filter;
    values.vUserValue6 = table;
    // An editor that already has a button handler keeps it.
    if (handler && !editor->hasButtonHandler())
        editor->setButtonHandler(handler);
}

}  // namespace framework
