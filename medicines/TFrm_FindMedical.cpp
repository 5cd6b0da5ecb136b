#include "TFrm_FindMedical.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "DialogService.h"
#include "KtCommDataFunction.h"
#include "MedicalLists.h"
#include "TFrm_BaseMDI.h"

#include <QToolButton>

#include <algorithm>

namespace medicines {

QPointer<TFrm_FindMedical> Frm_FindMedical;

namespace {

const QString kTypeNameField = QStringLiteral("sFitTypeName");
constexpr int kTypeNameColumn = 2;
constexpr int kSearchModeField = 2;  // the picker searches the named field alone
const QString kNotFound = QStringLiteral("无此药品");

}  // namespace

TFrm_FindMedical::TFrm_FindMedical(QWidget* parent)
    : MedicalListWindow(QStringLiteral("Frm_FindMedical"), QStringLiteral("药品查询"), 635, 463,
                        FindMedicalList(), parent)
{
    cmd_Find1 = addToolButton(QStringLiteral("cmd_Find1"), QStringLiteral("&F简码查找"), 65);
    cmd_Find2 = addToolButton(QStringLiteral("cmd_Find2"), QStringLiteral("&2别名查找"), 87);
    addPrintAndQuit();
    connect(cmd_Find1, &QToolButton::clicked, this, &TFrm_FindMedical::cmd_Find1Click);
    connect(cmd_Find2, &QToolButton::clicked, this, &TFrm_FindMedical::cmd_Find2Click);
}

void TFrm_FindMedical::ArrangeColumns()
{
    const int from = Grd_Main->columnOfField(kTypeNameField);
    if (from < 0)
        return;
    QList<platform::GridColumn> columns = Grd_Main->datasetModel()->columns();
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
        if (!Qry_Main->isOpen() || Qry_Main->isEmpty())
            return;
        framework::_SelectBase request;
        if (framework::Frm_MDI)
            request.Env = framework::Frm_MDI->AppEnvironment;
        request.sTable = QStringLiteral("Fittings");
        if (!searchField.isEmpty()) {
            request.nSearchMode = kSearchModeField;
            request.sSearchField = searchField;
        }
        platform::Connection* connection = Qry_Main->connection();
        if (!framework::SelectBase(&connection, QString(), &request, 0, -1, false))
            return;
        if (!Qry_Main->locate(QStringLiteral("sID"), request.vKey))
            platform::dialogs().message(kNotFound, QString(), platform::DialogIcon::None,
                                        {platform::DialogButton::Ok});
    } catch (const std::exception& e) {
        ShowQueryError(e);
    }
}

}  // namespace medicines
