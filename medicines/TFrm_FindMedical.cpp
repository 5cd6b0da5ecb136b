/*
 * A search window built on MedicalListWindow. It adds two find buttons between Refresh and Print,
 * moves the category-name column to third place after each rebuild, and sends both finds through
 * FindMedicine, which differ only in the field searched.
 */
#include "TFrm_FindMedical.h"

#include "BaseRecordFinder.h"
#include "CommandBars.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "MedicalLists.h"

#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace medicines {

QPointer<TFrm_FindMedical> Frm_FindMedical;

namespace {

const QString kTypeNameField = QStringLiteral("sFitTypeName");
// The index counts from zero, so 2 is the third column.
constexpr int kTypeNameColumn = 2;
const QString kNotFound = QStringLiteral("无此药品");

const framework::MenuItem kFindTools[] = {
    {.name = "cmd_Find1", .caption = "&F简码查找", .command = &TFrm_FindMedical::cmd_Find1Click, .image = 65},
    {.name = "cmd_Find2", .caption = "&2别名查找", .command = &TFrm_FindMedical::cmd_Find2Click, .image = 87},
};

}  // namespace

TFrm_FindMedical::TFrm_FindMedical(QWidget* parent)
    : MedicalListWindow(QStringLiteral("Frm_FindMedical"), QStringLiteral("药品查询"), 635, 463,
                        FindMedicalList(), parent)
{
    // The find buttons are added after Refresh and before addPrintAndQuit, which fixes the order
    // of the bar.
    cmd_Find1 = addTools(kFindTools);
    cmd_Find2 = ToolBar1->findChild<QToolButton*>(QStringLiteral("cmd_Find2"));
    addPrintAndQuit();
}

void TFrm_FindMedical::ArrangeColumns()
{
    // This is negative when the grid has no such column, for example after a failed refresh, and
    // then nothing moves.
    const int from = Grd_Main->columnOfField(kTypeNameField);
    if (from < 0)
        return;
    QList<platform::GridColumn> columns = Grd_Main->datasetModel()->columns();
    // The target is clamped to the last column. With only two columns, size 2 gives min(2, 1) = 1.
    columns.move(from, std::min(kTypeNameColumn, int(columns.size()) - 1));
    Grd_Main->setColumns(columns);
}

void TFrm_FindMedical::cmd_Find1Click()
{
    FindMedicine(QString());
}

void TFrm_FindMedical::cmd_Find2Click()
{
    FindMedicine(QStringLiteral("sShort2"));
}

void TFrm_FindMedical::FindMedicine(const QString& searchField)
{
    try {
        // Before the first refresh, or on an empty result, nothing is searched.
        if (!Qry_Main->isOpen() || Qry_Main->isEmpty())
            return;
        // Only a Missing result is reported; any other result leaves the message unshown.
        if (framework::FindBaseRecord(Qry_Main, QStringLiteral("Fittings"), searchField) ==
            framework::FindResult::Missing)
            platform::dialogs().message(kNotFound, QString(), platform::DialogIcon::None,
                                        {platform::DialogButton::Ok});
    } catch (const std::exception& e) {
        ShowQueryError(e);
    }
}

}  // namespace medicines
