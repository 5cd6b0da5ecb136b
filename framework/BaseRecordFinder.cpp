/*
 * Fills a picker request with the main window's environment (when there is one) and the table,
 * runs SelectBase on the query's connection, and then moves the query to the key the user picked.
 */
#include "BaseRecordFinder.h"

#include "Dataset.h"
#include "KtCommDataFunction.h"
#include "KtDefineTypes.h"
#include "TFrm_BaseMDI.h"

namespace framework {

namespace {

// Search mode sent to the picker when a field is named; otherwise the request keeps its default
// mode.
constexpr int kSearchModeField = 2;  // the picker searches the named field alone

}  // namespace

FindResult FindBaseRecord(platform::Dataset* query, const QString& table, const QString& searchField)
{
    _SelectBase request;
    if (Frm_MDI)
        request.Env = Frm_MDI->AppEnvironment;
    request.sTable = table;
    if (!searchField.isEmpty()) {
        request.nSearchMode = kSearchModeField;
        request.sSearchField = searchField;
    }
    platform::Connection* connection = query->connection();
    // A false return counts as nothing picked, and the query is not moved; request.vKey is read
    // only when the picker returned true.
    if (!SelectBase(&connection, QString(), &request, 0, -1, false))
        return FindResult::Cancelled;
    return query->locate(QStringLiteral("sID"), request.vKey) ? FindResult::Found : FindResult::Missing;
}

}  // namespace framework
