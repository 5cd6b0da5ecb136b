/*
 * Wraps each export of libKtCommData.so. Each call loads the library, binds the export by name and
 * calls it with a trailing error string. A missing library or an error inside the export is shown
 * in a dialog, and the library is unloaded afterwards. AboutKtSystems, SelectBase and SetupLinkset
 * share callShowingErrors, each with its own table of texts. CloseSubForms makes its own call,
 * because it throws the error instead of showing it and returns 999 when not called.
 */
#include "KtCommDataFunction.h"

#include "KtCommDataExports.h"
#include "KtCommDataLibrary.h"
#include "KtError.h"

#include "DialogService.h"

#include <utility>

namespace framework {

namespace {

// One table per export; the UTF-8 literals are converted only when a message is shown.
struct WrapperTexts {
    const char* exportName;
    const char* missing;   // library or export missing
    const char* caption;
    const char* failed;    // error inside the export, before "\r" and its text
};

void showMissing(const WrapperTexts& texts)
{
    platform::dialogs().failure(QString::fromUtf8(texts.missing), QString::fromUtf8(texts.caption),
                                platform::DialogIcon::Question);
}

// Binds the export, calls it and shows what went wrong; the library is
// released when `library` goes out of scope, after any message.
template <typename Proc, typename... Args>
bool callShowingErrors(const WrapperTexts& texts, Args&&... args)
{
    // Constructed first, so it is destroyed last, after any dialog has closed.
    KtCommDataLibrary library(QString::fromLatin1(texts.exportName));
    if (!library.isBound()) {
        showMissing(texts);
        return false;
    }
    QString error;
    // &error fills the trailing `QString* error` parameter that every export type declares.
    const bool result = library.proc<Proc>()(std::forward<Args>(args)..., &error);
    // An empty error returns the export's own result, false on cancel included.
    if (error.isEmpty())
        return result;
    platform::dialogs().failure(QString::fromUtf8(texts.failed) + u'\r' + error, QString::fromUtf8(texts.caption),
                                platform::DialogIcon::Critical);
    // Any error text gives false, whatever the export returned.
    return false;
}

const WrapperTexts kAboutTexts{"AboutKtSystems", "[AboutKtSystems]调用“关于”出错！终止",
                               "AboutKtSystems Error", "[AboutKtSystems]调用“关于”出错"};
const WrapperTexts kSelectTexts{"SelectBase", "[SelectBase]选取基础资料本地网络版出错！终止",
                                "SelectBase Error", "[SelectBase]选取基础资料本地网络版/版本1出错！"};
// The failure text is empty because CloseSubForms throws instead of showing it.
const WrapperTexts kCloseTexts{"CloseSubForms", "[CloseSubForms]关闭子界面出错！终止",
                               "CloseSubForms Error", ""};
const WrapperTexts kSetupTexts{"SetupLinkset", "[SetupLinkset]调用MIDAS配置出错！终止",
                               "ConfigMIDAS Error", "[SetupLinkset]调用MIDAS配置错误！"};

}  // namespace

bool AboutKtSystems(const QString& caption, const QString& productTitle, const QString& editionTitle,
                    const QString& versionText, _OemInfo* oemInfo)
{
    // The export type takes a const pointer, so the caller's pointer is passed as const.
    return callShowingErrors<KtAboutKtSystemsProc>(kAboutTexts, caption, productTitle, editionTitle,
                                                   versionText, static_cast<const _OemInfo*>(oemInfo));
}

bool SelectBase(platform::Connection** connection, const QString& text, _SelectBase* request,
                int option1, int option2, bool flag)
{
    return callShowingErrors<KtSelectBaseProc>(kSelectTexts, connection, text, request, option1,
                                               option2, flag);
}

int CloseSubForms(int option1, int option2)
{
    QString error;
    // 999 stands for "not called" to the callers.
    int result = 999;
    {
        // The inner block unloads the library before anything is thrown.
        KtCommDataLibrary library(QString::fromLatin1(kCloseTexts.exportName));
        if (!library.isBound()) {
            showMissing(kCloseTexts);
            return 999;
        }
        result = library.proc<KtCloseSubFormsProc>()(option1, option2, &error);
        // Our own copy: the error goes up only after the library is gone.
        error = QString(error.constData(), error.size());
    }
    if (!error.isEmpty())
        throw KtError(error);
    return result;
}

bool SetupLinkset(_SetupCall* call)
{
    return callShowingErrors<KtSetupLinksetProc>(kSetupTexts, call);
}

}  // namespace framework
