#include "DatasetPages.h"

#include "Connection.h"
#include "DatasetReader.h"
#include "SqlParams.h"

#include <QHash>

#include <algorithm>

namespace platform {

namespace {

/// The longest page: keys enough to read a long list in few statements,
/// far below the engines' limit of bound values in one statement.
constexpr int kLongestPage = 4096;

/// The SELECT as a sub-select; the line break ends a trailing comment.
QString wrapped(const QString& head, const QString& sql, const QString& tail)
{
    return head + QStringLiteral(" From (\n") + sql + QStringLiteral("\n) kt_page") + tail;
}

QString keyText(const RowStore& store, int row, int column)
{
    return store.get(row, column).toString();
}

}  // namespace

bool DatasetPages::canPage(const Connection& connection)
{
    return connection.dialect() == Dialect::SQLite;
}

std::vector<Field> DatasetPages::describe(Connection& connection, const QString& sql, const QVariantMap& params)
{
    RowStore none;
    return DatasetReader::fetch(connection, sql + QStringLiteral("\nLimit 0"), params, none);
}

void DatasetPages::readKeys(Connection& connection, const QString& sql, const QVariantMap& params,
                            const QString& keyName)
{
    m_keyName = safeIdentifier(keyName, QStringLiteral("关键字段名"));
    m_nextForward = -1;
    DatasetReader::fetch(connection, wrapped(QStringLiteral("Select kt_page.") + m_keyName, sql, QString()), params,
                         m_keys);
}

void DatasetPages::clear()
{
    m_keys.reset(0);
    m_nextForward = -1;
}

DatasetPages::Window DatasetPages::window(int position, int count, int pageRows)
{
    Window w;
    if (position == m_nextForward) {
        m_forwardRows = std::min(2 * m_forwardRows, kLongestPage);
        w.first = position;
    } else {
        m_forwardRows = pageRows;
        w.first = position - position % pageRows;
    }
    w.last = std::min(w.first + m_forwardRows, count);
    m_nextForward = w.last;
    return w;
}

std::vector<int> DatasetPages::readRows(Connection& connection, const QString& sql, const QVariantMap& params,
                                        const std::vector<int>& keyIndexes, int keyColumn, RowStore& store) const
{
    QVariantMap bound = params;
    QString list;
    for (std::size_t i = 0; i < keyIndexes.size(); ++i) {
        const QString name = QStringLiteral("kt_page_key_%1").arg(i);
        list += (i == 0 ? QStringLiteral(":") : QStringLiteral(", :")) + name;
        bound.insert(name, key(keyIndexes[i]));
    }
    const int before = store.rowCount();
    DatasetReader::append(
        connection,
        wrapped(QStringLiteral("Select *"), sql, QStringLiteral(" Where kt_page.%1 In (%2)").arg(m_keyName, list)),
        bound, store);
    QHash<QString, int> byKey;
    byKey.reserve(store.rowCount() - before);
    for (int row = before; row < store.rowCount(); ++row)
        byKey.insert(keyText(store, row, keyColumn), row);
    std::vector<int> ids;
    ids.reserve(keyIndexes.size());
    for (const int index : keyIndexes) {
        int id = byKey.value(keyText(m_keys, index, 0), -1);
        if (id < 0) {
            id = store.addRow();
            store.set(id, keyColumn, key(index));
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace platform
