/*
 * Shows the text in the dialog service's failure box with the icon set to None.
 */
#include "PlainMessage.h"

#include "DialogService.h"

namespace framework {

void ShowPlainMessage(const QString& text, const QString& caption)
{
    platform::dialogs().failure(text, caption, platform::DialogIcon::None);
}

}  // namespace framework
