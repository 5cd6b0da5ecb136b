// A stand-in for the outside library whose every export fails with the
// text "inner failure" (built from a literal on purpose: the wrappers must
// not depend on the library keeping it alive).
#include "KtCommDataExports.h"

#define KT_EXPORT __attribute__((visibility("default")))

namespace {

bool fail(QString* error)
{
    *error = QStringLiteral("inner failure");
    return false;
}

}  // namespace

extern "C" {

KT_EXPORT bool AboutKtSystems(const QString&, const QString&, const QString&, const QString&,
                              const framework::_OemInfo*, QString* error)
{
    return fail(error);
}

KT_EXPORT bool SelectBase(platform::Connection**, const QString&, framework::_SelectBase*, int, int, bool,
                          QString* error)
{
    return fail(error);
}

KT_EXPORT int CloseSubForms(int, int, QString* error)
{
    fail(error);
    return 0;
}

KT_EXPORT bool SetupLinkset(framework::_SetupCall*, QString* error)
{
    return fail(error);
}

}  // extern "C"
