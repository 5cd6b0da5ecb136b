/*
 * Prepares a freshly inserted record: it clears its fields except nID and nIndex, draws the next
 * key with framework::BuildNewSID over keyQuery and writes it into the key field.
 * StartNewRecordOrCancel wraps this for after-insert handlers.
 */
#include "NewRecordKey.h"

#include "MasterMessages.h"

#include "Dataset.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "ReportedError.h"

namespace masterdata {

QString StartNewRecord(platform::Dataset* record, platform::Dataset* keyQuery, const KeyRule& rule)
{
    framework::ClearRecord(record, {QStringLiteral("nID"), QStringLiteral("nIndex")});
    const QString key = framework::BuildNewSID(keyQuery, rule.table, rule.keyField, rule.prefix, rule.width,
                                               rule.condition, rule.keyType, QStringLiteral("0"))
                            .toString();
    const QString keyField = rule.keyField.isEmpty() ? QStringLiteral("sID") : rule.keyField;
    // SetFieldValue shows its own message when it cannot write.
    if (key.isEmpty() || !framework::SetFieldValue(record, keyField, key))
        throw framework::KtError(QStringLiteral("没有得到新记录的编号。"), !key.isEmpty());
    return key;
}

QString StartNewRecordOrCancel(platform::Dataset* record, platform::Dataset* keyQuery, const KeyRule& rule,
                               const QString& message, bool withErrorText)
{
    try {
        return StartNewRecord(record, keyQuery, rule);
    } catch (const std::exception& e) {
        if (withErrorText)
            ShowError(message, e);
        else if (!platform::alreadyReported(e))
            ShowMessage(message);
    }
    // Reached only after a caught failure; abort() cancels the insert, so the new record is
    // discarded instead of staying without a key.
    platform::Dataset::abort();
}

}  // namespace masterdata
