#include "PlainMessage.h"

#include "ConnectionString.h"
#include "DialogService.h"

namespace framework {

void ShowPlainMessage(const QString& text, const QString& caption)
{
    platform::dialogs().message(platform::ConnectionString::maskPasswords(text), caption,
                                platform::DialogIcon::None, {platform::DialogButton::Ok});
}

}  // namespace framework
