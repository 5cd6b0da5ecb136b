/*
 * Reads a long SELECT a page at a time on top of a list of its keys. readKeys stores the key of
 * every row in the SELECT's order. window picks which positions to read next. readRows or
 * readEveryRow then fetch whole rows into the caller's RowStore and map each key's place to a row
 * id. Every query wraps the caller's SELECT as a sub-select named kt_page. window keeps
 * m_nextForward and m_forwardRows between calls, so the page grows while reading runs forward.
 * readRows and readEveryRow look keys up by place in m_keys, which readKeys fills.
 */
#include "DatasetPages.h"

#include "Connection.h"
#include "DatasetReader.h"
#include "SqlParams.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

/// The longest page read ahead while the asking runs forward; asked on
/// from there, it is a scan through every row, read in one statement.
constexpr int kLongestPage = 3200;

/// The SELECT as a sub-select; the line break ends a trailing comment.
QString wrapped(const QString& head, const QString& sql, const QString& tail)
{
    // For example, head "Select *" and tail " Where ..." give "Select * From (\n<sql>\n) kt_page
    // Where ...".
    return head + QStringLiteral(" From (\n") + sql + QStringLiteral("\n) kt_page") + tail;
}

}  // namespace

bool DatasetPages::canPage(const Connection& connection)
{
    // Only the SQLite dialect returns true.
    return connection.dialect() == Dialect::SQLite;
}

std::vector<Field> DatasetPages::describe(Connection& connection, const QString& sql, const QVariantMap& params)
{
    RowStore none;
    // "Limit 0" runs the SELECT for its column metadata while reading no rows; the throwaway store
    // takes whatever fetch writes.
    return DatasetReader::fetch(connection, sql + QStringLiteral("\nLimit 0"), params, none);
}

void DatasetPages::readKeys(Connection& connection, const QString& sql, const QVariantMap& params,
                            const QString& keyName)
{
    // The key name is spliced into SQL text here and in readRows, so it passes through
    // safeIdentifier first.
    m_keyName = safeIdentifier(keyName, QStringLiteral("关键字段名"));
    // A new key list makes any forward run stale, so the next window starts from a single page.
    m_nextForward = -1;
    // m_keys receives a single column, which key() reads as column 0.
    DatasetReader::fetch(connection, wrapped(QStringLiteral("Select kt_page.") + m_keyName, sql, QString()), params,
                         m_keys);
}

void DatasetPages::clear()
{
    m_keys.reset(0);
    // Resetting m_nextForward keeps the first window after clear from counting as a continuation.
    m_nextForward = -1;
}

void DatasetPages::swap(DatasetPages& other) noexcept
{
    m_keys.swap(other.m_keys);
    m_keyName.swap(other.m_keyName);
    std::swap(m_nextForward, other.m_nextForward);
    // The paging counters move with the keys, so a forward run carries over with them.
    std::swap(m_forwardRows, other.m_forwardRows);
}

DatasetPages::Window DatasetPages::window(int position, int count, int pageRows)
{
    Window w;
    // A window counts as a continuation only when asked exactly where the last one ended.
    if (position == m_nextForward) {
        // The length is tested before doubling, so one full kLongestPage window is read before a
        // scan is asked for.
        w.everyRow = m_forwardRows >= kLongestPage;
        // With pageRows 100, asking at 300 after [200,300) reads to 500, then 900, 1700, 3300 and
        // 6500. At 6500 the stored length is 3200, so everyRow is set.
        m_forwardRows = std::min(2 * m_forwardRows, kLongestPage);
        w.first = position;
    } else {
        m_forwardRows = pageRows;
        // Rounds down to a page boundary: position 250 with pageRows 100 starts at 200.
        w.first = position - position % pageRows;
    }
    // Clipped to count, so the last window can be shorter and then ends at count.
    w.last = std::min(w.first + m_forwardRows, count);
    m_nextForward = w.last;
    return w;
}

std::vector<int> DatasetPages::readRows(Connection& connection, const QString& sql, const QVariantMap& params,
                                        const std::vector<int>& keyIndexes, int keyColumn, RowStore& store) const
{
    // One key a run: with a list of keys the engine may judge walking the
    // whole list by the SELECT's own index cheaper than finding each key.
    const DatasetReader::Prepared prepared = DatasetReader::prepare(
        connection, wrapped(QStringLiteral("Select *"), sql, QStringLiteral(" Where kt_page.%1 = :kt_page_key").arg(m_keyName)));
    // A copy of the caller's parameters, so kt_page_key can be added without changing them. A
    // caller parameter of that name is overwritten.
    QVariantMap bound = params;
    std::vector<int> ids;
    ids.reserve(keyIndexes.size());
    // The statement is prepared once above and rebound for each key.
    for (const int index : keyIndexes) {
        const QVariant value = key(index);
        bound.insert(QStringLiteral("kt_page_key"), value);
        DatasetReader::bind(prepared, bound);
        const int before = store.rowCount();
        prepared.statement->appendRows(store);
        // An unchanged row count means the key brought back no row.
        if (store.rowCount() == before)
            store.set(store.addRow(), keyColumn, value);
        // The id is the row count before this key's read, so it names the first row appended for
        // it.
        ids.push_back(before);
    }
    return ids;
}

std::vector<int> DatasetPages::readEveryRow(Connection& connection, const QString& sql, const QVariantMap& params,
                                            int keyColumn, RowStore& store) const
{
    const int before = store.rowCount();
    // The SELECT runs unwrapped, so rows come in its own order and with its own columns.
    const DatasetReader::Prepared prepared = DatasetReader::prepare(connection, sql);
    DatasetReader::bind(prepared, params);
    prepared.statement->appendRows(store);
    const int read = store.rowCount() - before;
    // Unless rows were written meanwhile, the rows come in the keys' order.
    std::vector<int> ids(std::size_t(keyCount()), -1);
    // Fast path: the rows read match the keys one for one. The loop stops at the first mismatch.
    bool inOrder = read == keyCount();
    for (int i = 0; i < keyCount() && inOrder; ++i) {
        inOrder = store.get(before + i, keyColumn) == key(i);
        ids[std::size_t(i)] = before + i;
    }
    if (!inOrder) {
        // Fallback matches rows by the key's string form. If two rows share a key, the later one
        // wins, because insert replaces. For keys 1, 2, 3 and rows 1, 3, the ids are [row of 1,
        // -1, row of 3].
        QHash<QString, int> byKey;
        byKey.reserve(read);
        for (int row = before; row < store.rowCount(); ++row)
            byKey.insert(store.get(row, keyColumn).toString(), row);
        for (int i = 0; i < keyCount(); ++i)
            ids[std::size_t(i)] = byKey.value(key(i).toString(), -1);
    }
    // Any key still at -1 gets a new row holding only its key, so every place has an id.
    for (int i = 0; i < keyCount(); ++i) {
        if (ids[std::size_t(i)] < 0) {
            ids[std::size_t(i)] = store.addRow();
            store.set(ids[std::size_t(i)], keyColumn, key(i));
        }
    }
    return ids;
}

}  // namespace platform
