#pragma once
// How the programs call the outside library libKtCommData.so. The programs
// and the library are built together from this header and KtDefineTypes.h,
// so texts cross as QString, values as QVariant and records as the structs
// of KtDefineTypes.h, passed by address and owned by the caller.
//
// No exception may cross the library boundary: every export takes a trailing
// `QString* error`. It stays empty when the export did its work; when an error
// arises inside the export, it receives the error's text and the result means
// "not done" (false; 0 for CloseSubForms). Validation failures of a request
// are reported the same way, before any dialog opens.
//
// The library is unloaded right after every call, so each text or value it
// writes into a caller's record or into `error` is allocated at run time,
// never literal data of the library (see ktcommdata/OwnedText.h).
#include "KtDefineTypes.h"

#include <QString>

namespace platform {
class Connection;
}

extern "C" {

/// Modal About box with the four texts and the non-empty texts of oemInfo
/// (which may be null). True once shown.
using KtAboutKtSystemsProc = bool (*)(const QString& caption, const QString& productTitle,
                                      const QString& editionTitle, const QString& versionText,
                                      const framework::_OemInfo* oemInfo, QString* error);

/// Modal base-data picker over request->sTable on the caller's connection
/// (*connection). True when a row was chosen and the answer fields are
/// filled; false on cancel, with nothing written. `text`, option1, option2
/// and flag are passed through unchanged by every caller (empty, 0, -1, false).
using KtSelectBaseProc = bool (*)(platform::Connection** connection, const QString& text,
                                  framework::_SelectBase* request, int option1, int option2,
                                  bool flag, QString* error);

/// Closes the MDI children of the application's main window, asking each
/// child once; returns how many really closed.
using KtCloseSubFormsProc = int (*)(int option1, int option2, QString* error);

/// Modal editor of the application-server settings in call->pConfig1->MIDAS
/// (pConfig2 when pConfig1 is null). True when confirmed, the record then
/// holding the settings; false on cancel, with nothing changed.
using KtSetupLinksetProc = bool (*)(framework::_SetupCall* call, QString* error);

}  // extern "C"
