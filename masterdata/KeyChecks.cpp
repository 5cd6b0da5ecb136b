/*
 * Checks a master row's key against the database. CheckKeyBeforePost throws KtError for a blank
 * key, a key another row holds, or a changed key whose stored value DescribeKeyUses finds in use;
 * MayDelete shows a message and returns false instead.
 */
#include "KeyChecks.h"

#include "KeyReferences.h"
#include "MasterMessages.h"

#include "Dataset.h"
#include "KtError.h"
#include "SqlParams.h"

namespace masterdata {

namespace {

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

/// The key compares as the database compares it: without regard to case.
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool takenByAnotherRow(const platform::Dataset& record, const MasterKey& key, const QString& value)
{
    // Table and column names cannot be bound as SQL parameters, so they go through
    // platform::safeIdentifier into the text; the key value itself is bound as :key.
    const QString sql = QStringLiteral("Select Count(*) From %1 Where %2 = :key")
                            .arg(platform::safeIdentifier(key.table, QStringLiteral("表名")),
                                 platform::safeIdentifier(key.field, QStringLiteral("编号字段名")));
    return record.connection()->scalar(sql, {{QStringLiteral("key"), value}}).toInt() > 0;
}

}  // namespace

void CheckKeyBeforePost(const platform::Dataset& record, const MasterKey& key)
{
    const QString value = text(record.value(key.field));
    if (value.trimmed().isEmpty())
        throw framework::KtError(key.caption + QStringLiteral("为空，记录没有保存。"));
    const bool inserting = record.state() == platform::DatasetState::Insert;
    const QString stored = inserting ? QString() : text(record.oldValue(key.field));
    // An edit that keeps its key, case aside ("a01" for "A01"), needs no query; a new row always
    // goes on to the duplicate check.
    if (!inserting && sameKey(stored, value))
        return;
    if (takenByAnotherRow(record, key, value)) {
        throw framework::KtError(QStringLiteral("%1“%2”已被另一条记录使用，记录没有保存。").arg(key.caption, value));
    }
    // Only an edited row with a new key reaches the use check, which looks up the stored old key,
    // since that is what other rows name.
    if (inserting)
        return;
    const QString uses = DescribeKeyUses(record.connection(), key.table, stored);
    if (!uses.isEmpty()) {
        throw framework::KtError(
            QStringLiteral("该%1已被 %2使用，不能修改%3。").arg(key.noun, uses, key.caption));
    }
}

bool MayDelete(const platform::Dataset& record, const MasterKey& key)
{
    if (!record.hasCurrent())
        return true;
    const QString uses = DescribeKeyUses(record.connection(), key.table, text(record.value(key.field)));
    if (uses.isEmpty())
        return true;
    ShowMessage(QStringLiteral("该%1已被 %2使用，不能删除。").arg(key.noun, uses));
    return false;
}

}  // namespace masterdata
