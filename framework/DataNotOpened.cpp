/*
 * A failed data open is reported as one plain message under the program title. Nothing is shown
 * when the error was reported already, or when the main window says its main database is
 * unavailable.
 */
#include "DataNotOpened.h"

#include "DbError.h"
#include "EngineFailure.h"
#include "KtError.h"
#include "PlainMessage.h"
#include "ProgramTitle.h"
#include "ReportedError.h"
#include "TFrm_BaseMDI.h"

namespace framework {

void ReportDataNotOpened(const std::exception& error, const QString& heading, const QString& retry)
{
    if (platform::alreadyReported(error))
        return;
    if (Frm_MDI && Frm_MDI->MainDatabaseUnavailable())
        return;  // the start said there is no database to open
    // Only a busy database error is replaced by the Busy failure sentence; any other error keeps
    // ErrorText's wording.
    const auto* db = dynamic_cast<const platform::DbError*>(&error);
    const QString why = db && db->failure() == platform::EngineFailure::Busy
                            ? platform::failureSentence(platform::EngineFailure::Busy)
                            : ErrorText(error);
    ShowPlainMessage(heading + u'\r' + why + u'\r' + retry, platform::ProgramTitle());
}

}  // namespace framework
