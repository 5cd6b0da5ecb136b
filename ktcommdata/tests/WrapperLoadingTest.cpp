// The wrappers around a missing library, a library without the exports and
// a library whose exports fail.
#include "KtCommDataFixture.h"

#include "FailureText.h"

#include "KtCommDataFunction.h"
#include "KtError.h"

#include <functional>

using namespace framework;

namespace {

// One row per wrapper. notCalled is what the call returns when the export cannot be reached: 999
// for CloseSubForms and 0 for the others. missingText is the message for a missing library or
// export, caption is the box's title, and failedText is the text shown before an export's own
// error.
struct Wrapper {
    const char* name;
    std::function<int()> call;
    int notCalled;
    const char* missingText;
    const char* caption;
    const char* failedText;  // nullptr: the error goes up to the caller
};

// The lambdas capture the caller's request and setup by reference, so the test can inspect them
// after the calls; SelectBase is given a null connection in both tests.
QList<Wrapper> wrappers(_SelectBase& request, _SetupCall& setup)
{
    return {
        {"AboutKtSystems",
         [] { return int(AboutKtSystems(QStringLiteral("关于"), QStringLiteral("P"), QString(), QStringLiteral("V"), nullptr)); },
         0, "[AboutKtSystems]调用“关于”出错！终止", "AboutKtSystems Error", "[AboutKtSystems]调用“关于”出错"},
        {"SelectBase",
         [&request] {
             platform::Connection* none = nullptr;
             return int(SelectBase(&none, QString(), &request, 0, -1, false));
         },
         0, "[SelectBase]选取基础资料本地网络版出错！终止", "SelectBase Error",
         "[SelectBase]选取基础资料本地网络版/版本1出错！"},
        {"CloseSubForms", [] { return CloseSubForms(0, 0); }, 999, "[CloseSubForms]关闭子界面出错！终止",
         "CloseSubForms Error", nullptr},
        {"SetupLinkset", [&setup] { return int(SetupLinkset(&setup)); }, 0, "[SetupLinkset]调用MIDAS配置出错！终止",
         "ConfigMIDAS Error", "[SetupLinkset]调用MIDAS配置错误！"},
    };
}

}  // namespace

TEST(KtCommDataWrappers, MissingLibraryOrExportShowsTheWrappersMessage)
{
    ScriptedDialogs dialogs;
    ProgramFolder folder;
    _SelectBase request;
    request.sTable = QStringLiteral("Fittings");
    _SetupCall setup;
    // The first round has no file in the folder, the second a library lacking every export; in
    // both, each wrapper shows its question box and returns notCalled.
    for (const char* library : {static_cast<const char*>(nullptr), KTCOMMDATA_NO_EXPORTS_LIBRARY}) {
        if (library)
            folder.place(library);
        for (const Wrapper& w : wrappers(request, setup)) {
            SCOPED_TRACE(std::string(w.name) + (library ? " without the export" : " without the library"));
            dialogs.expectMessage();
            EXPECT_EQ(w.call(), w.notCalled);
            // The box reads the wrapper's text without its routine tag.
            EXPECT_EQ(dialogs.lastText(), platform::splitFailureText(QString::fromUtf8(w.missingText)).text);
            EXPECT_EQ(dialogs.lastCaption(), QString::fromUtf8(w.caption));
            EXPECT_EQ(dialogs.lastIcon(), platform::DialogIcon::Question);
            // A failed load leaves nothing mapped.
            EXPECT_FALSE(folder.libraryLoaded());
        }
    }
    // The caller's request is untouched.
    EXPECT_FALSE(request.vKey.isValid());
    EXPECT_FALSE(request.vName.isValid());
    EXPECT_EQ(request.sTable, QStringLiteral("Fittings"));
}

TEST(KtCommDataWrappers, AnErrorInsideTheExportIsShownOrPassedOn)
{
    ScriptedDialogs dialogs;
    ProgramFolder folder;
    // Every export of this library fails with "inner failure".
    folder.place(KTCOMMDATA_FAILING_LIBRARY);
    _SelectBase request;
    _SetupCall setup;
    for (const Wrapper& w : wrappers(request, setup)) {
        SCOPED_TRACE(w.name);
        // Wrappers with a failedText show the library's error after their own text and a carriage
        // return; CloseSubForms instead throws it as a KtError and shows nothing.
        if (w.failedText) {
            dialogs.expectMessage();
            EXPECT_EQ(w.call(), 0);
            const platform::FailureText shown =
                platform::splitFailureText(QString::fromUtf8(w.failedText) + u'\r' + QStringLiteral("inner failure"));
            EXPECT_EQ(dialogs.lastText(), shown.text);
            EXPECT_TRUE(shown.details.endsWith(QStringLiteral("inner failure")));
            EXPECT_EQ(dialogs.lastCaption(), QString::fromUtf8(w.caption));
        } else {
            // The message count before the call shows that the call adds none.
            const std::size_t shownBefore = dialogs.shown().size();
            try {
                w.call();
                ADD_FAILURE() << "no error reached the caller";
            } catch (const KtError& e) {
                // The library is gone by now, and the text is still readable.
                EXPECT_FALSE(folder.libraryLoaded());
                // The text is intact after the library is unmapped.
                EXPECT_EQ(e.message(), QStringLiteral("inner failure"));
            }
            EXPECT_EQ(dialogs.shown().size(), shownBefore);
        }
        // Each wrapper unloads the library whether or not the export failed.
        EXPECT_FALSE(folder.libraryLoaded());
    }
}
