/*
 * Draws new record keys over every table of a key source and checks one key against the first
 * table. draw asks BuildNewSID once per table and keeps the largest result. isTaken counts the
 * rows holding the key in the first table through the scratch dataset's connection.
 * drawAgainIfTaken combines the two.
 */
#include "KeyDrawer.h"

#include "KtError.h"
#include "Kt_DataFunction.h"

#include "Connection.h"
#include "Dataset.h"
#include "SqlParams.h"
#include "Variants.h"

#include <utility>

namespace framework {

namespace {

bool isNumberKey(const KeySource& source)
{
    // Trimmed and case-insensitive, so " n" also counts as a number key.
    return source.keyType.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0;
}

QString keyFieldOf(const KeySource& source)
{
    // An empty key field falls back to sID.
    return source.keyField.isEmpty() ? QStringLiteral("sID") : source.keyField;
}

}  // namespace

KeyDrawer::KeyDrawer(platform::Dataset* scratch, KeySource source) : m_scratch(scratch), m_source(std::move(source)) {}

QString KeyDrawer::draw() const
{
    if (m_source.tables.isEmpty())
        throw KtError(QStringLiteral("没有取编号的表。"));
    QString best;
    for (const QString& table : m_source.tables) {
        const QString key = platform::var::toText(BuildNewSID(m_scratch, table, keyFieldOf(m_source), m_source.prefix,
                                                              m_source.width, m_source.condition, m_source.keyType,
                                                              QStringLiteral("0")));
        // Same prefix and width: the larger text is the larger counter.
        const bool larger = isNumberKey(m_source) ? key.toLongLong() > best.toLongLong() : key > best;
        // The first table's result is always taken as the starting best.
        if (best.isEmpty() || larger)
            best = key;
    }
    return best;
}

bool KeyDrawer::isTaken(const QString& key) const
{
    if (m_source.tables.isEmpty())
        throw KtError(QStringLiteral("没有取编号的表。"));
    if (!m_scratch || !m_scratch->connection())
        throw KtError(QStringLiteral("没有数据库连接，无法检查编号。"));
    // Table and field names are checked as identifiers before being spliced into the SQL; the key
    // itself goes in as a bound parameter.
    const QString table = platform::safeIdentifier(m_source.tables.first(), QStringLiteral("表名"));
    const QString field = platform::safeIdentifier(keyFieldOf(m_source), QStringLiteral("字段名"));
    const QVariant found = m_scratch->connection()->scalar(
        QStringLiteral("Select Count(*) From %1 Where %2=:key").arg(table, field), {{QStringLiteral("key"), key}});
    return platform::var::toDouble(found) > 0;
}

QString KeyDrawer::drawAgainIfTaken(const QString& key) const
{
    return isTaken(key) ? draw() : key;
}

}  // namespace framework
