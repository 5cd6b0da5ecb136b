/*
 * Answers whether a key is still referred to, with lookups chosen by kind, returning the refusal
 * text to show or an empty string.
 */
#include "CaseReferences.h"

#include "Connection.h"
#include "Variants.h"

namespace carewick {

namespace {

// firstRowOnly limits the lookup to one row and scalar reads its first column; a null or empty
// result means no referring row.
bool anyRow(platform::Connection& connection, const QString& sql, const QVariant& key)
{
    return !platform::var::isNullOrEmpty(
        connection.scalar(platform::dialect::firstRowOnly(connection.dialect(), sql), {{QStringLiteral("key"), key}}));
}

}  // namespace

QString WhyKeyInUse(platform::Connection& connection, CaseKeyKind kind, const QVariant& key)
{
    // An empty key is never looked up and yields no refusal.
    if (platform::var::toText(key).isEmpty())
        return QString();
    switch (kind) {
    case CaseKeyKind::Patient:
        if (anyRow(connection, QStringLiteral("select nID from ServList where sID=:key"), key)
            || anyRow(connection, QStringLiteral("select nID from CheckList where sID=:key"), key))
            return QStringLiteral("该病人已有用药指导或查治记录，不能删除，也不能修改编号。");
        break;
    case CaseKeyKind::City:
        if (anyRow(connection, QStringLiteral("select nID from XianQu where sParent=:key"), key))
            return QStringLiteral("该地市下还有县区资料，不能删除，也不能修改编号。");
        break;
    case CaseKeyKind::County:
        if (anyRow(connection, QStringLiteral("select nID from Patient where sCity=:key"), key))
            return QStringLiteral("该县区已有病人登记，不能删除，也不能修改编号。");
        break;
    case CaseKeyKind::Level:
        // One :key binding serves all three columns, so a key used as diagnosis, check or state
        // alike blocks the change.
        if (anyRow(connection,
                   QStringLiteral("select nID from Patient where sDiagnose=:key or sCheck=:key or sState=:key"), key))
            return QStringLiteral("该项已被病人病例引用，不能删除，也不能修改编号。");
        break;
    }
    return QString();
}

}  // namespace carewick
