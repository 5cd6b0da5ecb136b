/*
 * Turns a selection request into one parameterised SELECT for the picker, checked against the
 * named table's real columns. The constructor reads the table's column list once and resolves each
 * requested name to its real spelling. It then builds the select list (key, name, searched
 * columns, extra fields, each only once), the Like conditions and the ordering by key. params()
 * supplies only the two bound values for each search text, so the SQL never changes while the user
 * types.
 */
#include "PickerQuery.h"

#include "PickerCaptions.h"

#include "Connection.h"
#include "SqlParams.h"

#include <QSqlRecord>

#include <stdexcept>

namespace ktcommdata {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString bracketed(const QString& name)
{
    return u'[' + name + u']';
}

// The table's columns as the database spells them.
QStringList tableColumns(platform::Connection& connection, const QString& table)
{
    // The name is checked before it reaches record(), which looks the table up by name. A table
    // with no columns, including one the database does not know, is reported as missing.
    if (!platform::isSafeIdentifier(table))
        fail(QString::fromUtf8("表名“%1”不合法。").arg(table));
    if (!connection.isOpen())
        connection.open();
    const QSqlRecord record = connection.database().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    if (names.isEmpty())
        fail(QString::fromUtf8("数据库中没有表“%1”。").arg(table));
    return names;
}

// The real spelling of a column, or "" when the table has no such column.
QString findColumn(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

// The real spelling of a requested column; fails for a bad or unknown name.
QString resolveColumn(const QString& table, const QStringList& columns, const QString& requested,
                      const char* role)
{
    if (!platform::isSafeIdentifier(requested))
        fail(QString::fromUtf8("%1“%2”不合法。").arg(QString::fromUtf8(role), requested));
    const QString found = findColumn(columns, requested);
    if (found.isEmpty())
        fail(QString::fromUtf8("表“%1”中没有%2“%3”。").arg(table, QString::fromUtf8(role), requested));
    return found;
}

// Adds a column to the select list once; returns its position.
int addColumn(QStringList& columns, const QString& column)
{
    // The match ignores case, so "SID" asked as an extra field reuses the key's position instead
    // of selecting the column twice.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    columns << column;
    return int(columns.size()) - 1;
}

QString orDefault(const QString& value, const char* fallback)
{
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

PickerQuery::PickerQuery(platform::Connection& connection, const framework::_SelectBase& request)
{
    if (request.sTable.isEmpty())
        fail(QString::fromUtf8("没有指定要选取的数据表。"));
    const QString& table = request.sTable;
    const QStringList tableCols = tableColumns(connection, table);
    const auto resolve = [&](const QString& requested, const char* role) {
        return resolveColumn(table, tableCols, requested, role);
    };

    const QString keyType = orDefault(request.sKeyType, "S").toUpper();
    if (keyType != u"S" && keyType != u"N")
        fail(QString::fromUtf8("键值类型“%1”不合法，只能是 S 或 N。").arg(request.sKeyType));
    m_numericKey = keyType == u"N";

    const QString key = resolve(orDefault(request.sKeyField, "sID"), "键值字段");
    const QString name = resolve(orDefault(request.sNameField, "sName"), "名称字段");
    addColumn(m_columns, key);
    addColumn(m_columns, name);

    // By default the search covers the key and the name, plus sShort when the table has it. Mode 2
    // with a field replaces that whole list with the one column.
    QStringList searched{key, name};
    if (request.nSearchMode == 2 && !request.sSearchField.isEmpty()) {
        searched = {resolve(request.sSearchField, "查找字段")};
    } else {
        const QString shortCode = findColumn(tableCols, QStringLiteral("sShort"));
        if (!shortCode.isEmpty())
            searched << shortCode;
    }
    for (const QString& column : searched)
        addColumn(m_columns, column);

    // Example: sExtraField[0] = "sName" maps to 1 (already listed), an empty sExtraField[1] maps
    // to -1, and a new "sUnit" gets the next free position.
    for (int i = 0; i < 10; ++i) {
        m_extraColumns[i] = request.sExtraField[i].isEmpty()
            ? -1
            : addColumn(m_columns, resolve(request.sExtraField[i], "附加字段"));
    }

    QStringList selectList;
    for (const QString& column : m_columns)
        selectList << bracketed(column);
    QStringList matches;
    for (const QString& column : searched)
        matches << QStringLiteral("%1 Like :pattern Escape '\\'").arg(bracketed(column));
    // When :everyRow is 1 the Or conditions are bypassed, so the same statement lists every row
    // for an empty search text.
    const QString search = QStringLiteral("(:everyRow = 1 Or %1)").arg(matches.join(QStringLiteral(" Or ")));
    // The filter goes in parentheses so that an Or inside it cannot bind to the search conditions.
    const QString where = request.sFilter.trimmed().isEmpty()
        ? search
        : QStringLiteral("(%1) And %2").arg(request.sFilter, search);
    m_sql = QStringLiteral("Select %1 From %2 Where %3 Order By %4")
                .arg(selectList.join(QStringLiteral(", ")), bracketed(table), where, bracketed(key));

    m_caption = PickerTitle(request);
    // Only T-SQL needs '[' escaped, because its Like reads brackets as a character class.
    m_escapeBracket = connection.dialect() == platform::Dialect::TSql;
}

QVariantMap PickerQuery::params(const QString& searchText) const
{
    // Example: "a_1" becomes "a\_1%", a prefix pattern in which '_' matches only itself; under
    // T-SQL, "[x" becomes "\[x%".
    QString pattern;
    for (QChar c : searchText) {
        if (c == u'\\' || c == u'%' || c == u'_' || (m_escapeBracket && c == u'['))
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return {{QStringLiteral("everyRow"), searchText.isEmpty() ? 1 : 0},
            {QStringLiteral("pattern"), pattern}};
}

}  // namespace ktcommdata
