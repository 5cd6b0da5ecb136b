#include "ReportTypePicker.h"

#include "KtCommDataFunction.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

namespace statfold {

namespace {

/// A picker request over `table` for the running program.
framework::_SelectBase requestFor(const QString& table, const QString& caption)
{
    framework::_SelectBase request;
    if (framework::Frm_MDI)
        request.Env = framework::Frm_MDI->AppEnvironment;
    request.sTable = table;
    request.sCaption = caption;  // not the table's name
    return request;
}

}  // namespace

std::optional<PickedType> PickReportType()
{
    if (!framework::DMain)
        return std::nullopt;
    framework::_SelectBase request = requestFor(QStringLiteral("Querys"), QStringLiteral("选择报表名称"));
    request.lLookupOption = false;
    platform::Connection* conn = framework::DMain->Conn_Main;
    if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
        return std::nullopt;
    return PickedType{request.vKey.toString(), request.vName.toString()};
}

std::optional<PickedSection> PickSectionToAdd(platform::Connection* connection, bool withBeds)
{
    framework::_SelectBase request = requestFor(QStringLiteral("Section"), QStringLiteral("选择要增加的科室"));
    if (withBeds)
        request.sExtraField[0] = QStringLiteral("nBed");
    if (!framework::SelectBase(&connection, QString(), &request, 0, -1, false))
        return std::nullopt;
    return PickedSection{request.vKey, request.vName, withBeds ? request.vExtraValue[0] : QVariant()};
}

}  // namespace statfold
