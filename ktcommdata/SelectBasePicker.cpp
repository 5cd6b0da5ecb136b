/*
 * Runs one pick: builds and checks the query, shows the dialog modally, and copies the chosen row
 * into the request. Values are read by their positions in PickerQuery's columns: 0 is the key, 1
 * is the name, and the extras come from extraColumns().
 */
#include "SelectBasePicker.h"

#include "OwnedText.h"
#include "PickerQuery.h"
#include "SelectBaseDialog.h"

#include "Connection.h"
#include "DialogService.h"
#include "Variants.h"

#include <stdexcept>

namespace ktcommdata {

namespace {

// Null or empty values pass through unchanged. Example: a numeric key stored as "0042" comes back
// as 42, and one that does not convert, such as "A1", comes back as stored; a text key 12 becomes
// "12".
QVariant keyValue(const QVariant& stored, bool numericKey)
{
    if (platform::var::isNullOrEmpty(stored))
        return stored;
    if (numericKey) {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        return ok ? QVariant(number) : stored;
    }
    return QVariant(stored.toString());
}

}  // namespace

bool pickBaseRecord(platform::Connection** connection, framework::_SelectBase* request)
{
    if (!request)
        throw std::runtime_error("没有选取请求。");
    if (!connection || !*connection)
        throw std::runtime_error("没有数据库连接。");

    const PickerQuery query(**connection, *request);
    SelectBaseDialog dialog(query, **connection);
    // Checking hasCurrentRow as well covers an accept on an empty grid, where no row can be read.
    if (platform::dialogs().execModal(dialog) != QDialog::Accepted || !dialog.hasCurrentRow())
        return false;

    // Everything is read before anything is written, so a failure leaves
    // the request as it was.
    const QVariant key = ownedValue(keyValue(dialog.currentValue(0), query.numericKey()));
    const QVariant name = ownedValue(dialog.currentValue(1));
    std::array<QVariant, 10> extras;
    for (int i = 0; i < 10; ++i) {
        const int column = query.extraColumns()[i];
        if (column >= 0)
            extras[i] = ownedValue(dialog.currentValue(column));
    }
    request->vKey = key;
    request->vName = name;
    for (int i = 0; i < 10; ++i) {
        if (query.extraColumns()[i] >= 0)
            request->vExtraValue[i] = extras[i];
    }
    return true;
}

}  // namespace ktcommdata
