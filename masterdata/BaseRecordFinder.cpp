/*
 * Opens the base-record selection dialog for a table and moves the dataset to the sID chosen
 * there: Cancelled when the dialog is declined, otherwise Found or Missing, as the locate reports.
 */
#include "BaseRecordFinder.h"

#include "Dataset.h"
#include "KtCommDataFunction.h"
#include "KtDefineTypes.h"
#include "TFrm_BaseMDI.h"

namespace masterdata {

FindResult FindBaseRecord(platform::Dataset* query, const QString& table)
{
    framework::_SelectBase request;
    // The environment comes from the main window only when one exists.
    if (framework::Frm_MDI)
        request.Env = framework::Frm_MDI->AppEnvironment;
    request.sTable = table;
    platform::Connection* connection = query->connection();
    if (!framework::SelectBase(&connection, QString(), &request, 0, -1, false))
        return FindResult::Cancelled;
    return query->locate(QStringLiteral("sID"), request.vKey) ? FindResult::Found : FindResult::Missing;
}

}  // namespace masterdata
