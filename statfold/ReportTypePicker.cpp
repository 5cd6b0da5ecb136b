/*
 * Lets a clerk choose a report type or a section to add through the outside library's picker, and
 * matches typed text to a report type without a picker. requestFor fills in the table, the caption
 * and, when the main window exists, its environment. SelectBase fills in the request, and the
 * picked key and name are read back from it. FindReportType reads Querys on the main connection
 * itself.
 */
#include "ReportTypePicker.h"

#include "Connection.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

#include <QSqlQuery>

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
    // Only the report-type picker turns lLookupOption off; the section picker keeps requestFor's
    // default.
    framework::_SelectBase request = requestFor(QStringLiteral("Querys"), QStringLiteral("选择报表名称"));
    request.lLookupOption = false;
    platform::Connection* conn = framework::DMain->Conn_Main;
    // SelectBase takes the connection by address, so a local copy of the data module's pointer is
    // passed.
    if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
        return std::nullopt;
    return PickedType{request.vKey.toString(), request.vName.toString()};
}

PickedType FindReportType(const QString& typed)
{
    const QString text = typed.trimmed();
    QList<PickedType> holding;
    if (framework::DMain && framework::DMain->Conn_Main) {
        QSqlQuery rows = framework::DMain->Conn_Main->exec(QStringLiteral("Select sID, sName From Querys Order By sID"));
        while (rows.next()) {
            const PickedType type{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed()};
            // An exact key or name match returns at once, even after partial matches were held.
            if (type.key == text || type.name == text)
                return type;
            // An empty text is contained in every name, so every row is held unless a key or name
            // is itself empty.
            if (type.name.contains(text))
                holding << type;
        }
    }
    // Exactly one partial match is the answer. With none, which is also the case without a
    // connection, or with several, a KtError names the trimmed text.
    if (holding.size() == 1)
        return holding.first();
    if (holding.isEmpty())
        throw framework::KtError(QStringLiteral("没有“%1”这种报表，请输入报表名称或编号，或按“…”选择。").arg(text));
    throw framework::KtError(QStringLiteral("“%1”可指多种报表，请输入完整的报表名称，或按“…”选择。").arg(text));
}

std::optional<PickedSection> PickSectionToAdd(platform::Connection* connection, bool withBeds)
{
    framework::_SelectBase request = requestFor(QStringLiteral("Section"), QStringLiteral("选择要增加的科室"));
    // Only with beds does the picker fetch nBed as its first extra field, and only then is
    // vExtraValue[0] read back below.
    if (withBeds)
        request.sExtraField[0] = QStringLiteral("nBed");
    if (!framework::SelectBase(&connection, QString(), &request, 0, -1, false))
        return std::nullopt;
    return PickedSection{request.vKey, request.vName, withBeds ? request.vExtraValue[0] : QVariant()};
}

}  // namespace statfold
