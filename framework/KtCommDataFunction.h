#pragma once
// The programs' only way to the outside library libKtCommData.so: one wrapper
// per export, with the export's own name. Each call loads the library from
// the program folder (KtCommDataLibrary), calls the export and unloads the
// library again.
//
// A missing library or export shows a message (question icon, OK) and gives
// the "not called" result: false, or 999 for CloseSubForms. An error inside
// the export is shown by AboutKtSystems, SelectBase and SetupLinkset (their
// message, "\r", the error text) with the result false; CloseSubForms lets it
// reach the caller as KtError once the library is unloaded.
#include "KtDefineTypes.h"

#include <QString>

namespace platform {
class Connection;
}

namespace framework {

/// The modal About box. oemInfo may be null. The result is the export's.
bool AboutKtSystems(const QString& caption, const QString& productTitle, const QString& editionTitle,
                    const QString& versionText, _OemInfo* oemInfo);

/// The base-data picker over request->sTable on *connection. True: a row was
/// chosen and vKey, vName and vExtraValue1..10 hold it; false: nothing was
/// written. Every caller passes an empty text, 0, -1 and false.
bool SelectBase(platform::Connection** connection, const QString& text, _SelectBase* request,
                int option1, int option2, bool flag);

/// Closes the MDI children of the program's main window; the export's count,
/// 999 when not called. Throws KtError when the export failed.
int CloseSubForms(int option1, int option2);

/// The application-server set-up dialog over the record call->pConfig1 points
/// to. True when the user confirmed (the record then holds the settings).
bool SetupLinkset(_SetupCall* call);

}  // namespace framework
