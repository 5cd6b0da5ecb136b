// The four exports of libKtCommData.so. Each runs its work through
// runGuarded so nothing is ever thrown across the library boundary; the
// signatures are checked against the types the programs call them through.
#include "AboutDialog.h"
#include "ExportGuard.h"
#include "MdiChildCloser.h"
#include "SelectBasePicker.h"
#include "SetupLinksetDialog.h"

#include "KtCommDataExports.h"

#include "DialogService.h"

#include <stdexcept>
#include <type_traits>

// Default visibility keeps these symbols exported even when the library is built with hidden
// visibility.
#define KTCOMMDATA_EXPORT __attribute__((visibility("default")))

extern "C" {

KTCOMMDATA_EXPORT bool AboutKtSystems(const QString& caption, const QString& productTitle,
                                      const QString& editionTitle, const QString& versionText,
                                      const framework::_OemInfo* oemInfo, QString* error)
{
    // The result is runGuarded's own: true unless building or showing the dialog threw. How the
    // dialog was closed is ignored.
    return ktcommdata::runGuarded(error, [&] {
        ktcommdata::AboutDialog dialog(caption, productTitle, editionTitle, versionText, oemInfo);
        platform::dialogs().execModal(dialog);
    });
}

KTCOMMDATA_EXPORT bool SelectBase(platform::Connection** connection, const QString& /*text*/,
                                  framework::_SelectBase* request, int /*option1*/, int /*option2*/,
                                  bool /*flag*/, QString* error)
{
    bool chosen = false;
    // The result is false both when no record was picked and when the picker threw. In the second
    // case the error text is filled in.
    ktcommdata::runGuarded(error, [&] { chosen = ktcommdata::pickBaseRecord(connection, request); });
    return chosen;
}

KTCOMMDATA_EXPORT int CloseSubForms(int /*option1*/, int /*option2*/, QString* error)
{
    int closed = 0;
    // Returns the count of closed windows, or 0 if closing threw.
    ktcommdata::runGuarded(error, [&] { closed = ktcommdata::closeMainWindowChildren(); });
    return closed;
}

KTCOMMDATA_EXPORT bool SetupLinkset(framework::_SetupCall* call, QString* error)
{
    bool confirmed = false;
    ktcommdata::runGuarded(error, [&] {
        // pConfig1 is preferred and pConfig2 is the fallback. A null call, or both configs null,
        // throws. runGuarded turns that into the error text and a false result.
        framework::_DataConnectionConfig* config = call ? (call->pConfig1 ? call->pConfig1 : call->pConfig2) : nullptr;
        if (!config)
            throw std::runtime_error("没有要设置的应用服务器连接配置。");
        ktcommdata::SetupLinksetDialog dialog(config->MIDAS);
        // On cancel the config's MIDAS stays untouched and the result stays false.
        if (platform::dialogs().execModal(dialog) != QDialog::Accepted)
            return;
        // The dialog's values are stored only after acceptance, and only then is the call reported
        // as confirmed.
        dialog.store(config->MIDAS);
        confirmed = true;
    });
    return confirmed;
}

}  // extern "C"

// Compilation fails if an export's signature drifts from the pointer type its callers use.
static_assert(std::is_same_v<decltype(&AboutKtSystems), KtAboutKtSystemsProc>);
static_assert(std::is_same_v<decltype(&SelectBase), KtSelectBaseProc>);
static_assert(std::is_same_v<decltype(&CloseSubForms), KtCloseSubFormsProc>);
static_assert(std::is_same_v<decltype(&SetupLinkset), KtSetupLinksetProc>);
