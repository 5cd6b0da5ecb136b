/*
 * Answers every file dialog as if Cancel were pressed: the request's caption is logged and an
 * empty path is returned.
 */
#include "MonkeyDialogs.h"

namespace monkey {

QString MonkeyDialogs::openFile(const platform::FileDialogRequest& request)
{
    qInfo("monkey: file dialog \"%s\" cancelled", qPrintable(request.caption));
    return QString();
}

QString MonkeyDialogs::saveFile(const platform::FileDialogRequest& request)
{
    qInfo("monkey: file dialog \"%s\" cancelled", qPrintable(request.caption));
    return QString();
}

}  // namespace monkey
