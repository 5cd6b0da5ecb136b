// A stand-in for the outside library's picker, placed under the library's
// file name by the look-up tests. It "picks" a row at once: the key tells
// what the request carried (table|filter|editor tag|option|flag|caller),
// the name is fixed. The table "cancel" stands for a cancelled picker.
// Texts it writes are built at run time, never literals of this library,
// which is unloaded right after the call.
#include "KtCommDataExports.h"

#define KT_EXPORT __attribute__((visibility("default")))

extern "C" {

KT_EXPORT bool SelectBase(platform::Connection** connection, const QString&, framework::_SelectBase* request, int,
                          int, bool, QString*)
{
    if (request->sTable == QLatin1String("cancel"))
        return false;
    const QStringList parts{request->sTable,
                            request->sFilter,
                            QString::number(int(request->lEditorTag)),
                            QString::number(request->nLookupOption),
                            QString::number(int(request->lLookupOption)),
                            request->Env.sAppCode,
                            QString::number(int(connection && *connection))};
    request->vKey = parts.join(QLatin1Char('|'));
    request->vName = QString::fromUtf8("选中的病人");
    return true;
}

}  // extern "C"
