#include "ReportTypePicker.h"

#include "KtCommDataFunction.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

namespace statfold {

std::optional<PickedType> PickReportType()
{
    if (!framework::DMain)
        return std::nullopt;
    framework::_SelectBase request;
    if (framework::Frm_MDI)
        request.Env = framework::Frm_MDI->AppEnvironment;
    request.sTable = QStringLiteral("Querys");
    request.sCaption = QStringLiteral("选择报表名称");  // not the table's name
    request.lLookupOption = false;
    platform::Connection* conn = framework::DMain->Conn_Main;
    if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
        return std::nullopt;
    return PickedType{request.vKey.toString(), request.vName.toString()};
}

}  // namespace statfold
