/*
 * Turns a dataset's inserts, updates and deletes into parameterised SQL against one base table.
 * Static helpers find that table: the dataset's update table, else the fields' shared base table,
 * else the single table of a plain SELECT. They also find the key fields. Each instance caches the
 * table, the writable fields and the keys until reset. Each write builds a shape string: a verb
 * letter, one letter per field and one per key. The shape selects a kept prepared statement, which
 * is prepared again when the engine's serial changes.
 */
#include "DatasetWriter.h"

#include "Dataset.h"
#include "DbError.h"
#include "SqlEngine.h"
#include "SqlParams.h"
#include "SqlValue.h"
#include "Variants.h"

#include <QRegularExpression>

namespace platform {

namespace {

QString quoteName(const QString& name)
{
    // Every table and column name in the generated SQL goes through here: checked first, then
    // wrapped in square brackets.
    return u'[' + safeIdentifier(name) + u']';
}

/// The one table of a simple "select ... from T" with no join.
QString tableFromSql(const QString& sql)
{
    // Matches "from T", optionally bracketed and optionally aliased, followed by the end of the
    // text or by where, order or group. "select a from [Orders] o where x=1" captures Orders,
    // while a dotted name such as "dbo.T" does not match.
    static const QRegularExpression from(
        QStringLiteral(R"(\bfrom\s+\[?([A-Za-z0-9_]+)\]?(?:\s+(?:as\s+)?[A-Za-z0-9_]+)?\s*(?:$|\bwhere\b|\border\b|\bgroup\b))"),
        QRegularExpression::CaseInsensitiveOption);
    // A join, a union, or a comma after from with no parenthesis in between (as in "from a, b")
    // means several tables, so no table is returned.
    static const QRegularExpression joins(QStringLiteral(R"(\bjoin\b|\bunion\b|\bfrom\b[^()]*,)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // simplified folds line breaks and runs of spaces into single spaces, so the patterns see one
    // line.
    const QString s = sql.simplified();
    if (joins.match(s).hasMatch())
        return QString();
    const auto m = from.match(s);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString DatasetWriter::baseTable(const Dataset& ds)
{
    // An explicit update table wins, and the field scan and the SQL parse are skipped.
    QString table = ds.updateTable();
    if (table.isEmpty()) {
        // Every column that comes from a table must come from the same one.
        for (const Field& f : ds.fields()) {
            if (f.baseTable.isEmpty())
                continue;
            if (table.isEmpty())
                table = f.baseTable;
            else if (table.compare(f.baseTable, Qt::CaseInsensitive) != 0)
                throw DbError(QStringLiteral("数据集的字段来自多个表，不能直接保存。"));
        }
    }
    if (table.isEmpty())
        table = tableFromSql(ds.sql());
    if (table.isEmpty())
        throw DbError(QStringLiteral("数据集没有可保存的表。"));
    // Whichever source gave the name, it is checked here before any SQL uses it.
    return safeIdentifier(table, QStringLiteral("表名"));
}

bool DatasetWriter::writable(const Dataset& ds, int field, const QString& table)
{
    const Field& f = ds.field(field);
    if (f.readOnly)
        return false;
    // Engines that can tell mark expressions read-only; a column whose origin
    // no engine could name is taken to be the table's own.
    return f.baseTable.isEmpty() || f.baseTable.compare(table, Qt::CaseInsensitive) == 0;
}

std::vector<int> DatasetWriter::keyIndexes(const Dataset& ds)
{
    std::vector<int> keys;
    const QStringList named = ds.keyFields();
    // Named key fields take precedence, and a name not in the dataset throws.
    if (!named.isEmpty()) {
        for (const QString& name : named) {
            const int i = ds.fieldIndex(name);
            if (i < 0)
                throw DbError(QStringLiteral("关键字段“%1”不在数据集中。").arg(name));
            keys.push_back(i);
        }
        return keys;
    }
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (ds.field(i).isKey)
            keys.push_back(i);
    if (!keys.empty())
        return keys;
    // nID is tried before sID, and the first one found is the only key.
    for (const char* name : {"nID", "sID"}) {
        const int i = ds.fieldIndex(QLatin1String(name));
        if (i >= 0)
            return {i};
    }
    // No key known: the whole row identifies it.
    const QString table = baseTable(ds);
    // Blob fields are left out of a whole-row key. The result can still be empty, which keys()
    // reports as an error.
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (writable(ds, i, table) && ds.field(i).kind != FieldKind::Blob)
            keys.push_back(i);
    return keys;
}

void DatasetWriter::reset()
{
    m_table.clear();
    m_writable.clear();
    m_keys.clear();
    m_keysKnown = false;
    m_statements.clear();
    m_lastShape.clear();
    m_last = {};
}

const QString& DatasetWriter::writeTable()
{
    // An empty m_table marks the cache as unfilled. baseTable runs first, so if it throws nothing
    // is cached and the next write tries again.
    if (m_table.isEmpty()) {
        const QString table = baseTable(m_ds);
        m_writable.assign(static_cast<std::size_t>(m_ds.fieldCount()), false);
        for (int i = 0; i < m_ds.fieldCount(); ++i)
            m_writable[static_cast<std::size_t>(i)] = writable(m_ds, i, table);
        m_table = table;
    }
    return m_table;
}

const std::vector<int>& DatasetWriter::keys()
{
    if (!m_keysKnown) {
        m_keys = keyIndexes(m_ds);
        // An empty result throws without setting m_keysKnown, so every later write throws again.
        if (m_keys.empty())
            throw DbError(QStringLiteral("数据集没有可用来定位记录的字段。"));
        m_keysKnown = true;
    }
    return m_keys;
}

QString DatasetWriter::columnName(int field) const
{
    const Field& f = m_ds.field(field);
    // The column's name in the base table is preferred over its dataset name, which covers aliased
    // columns.
    return quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
}

namespace {

// Shape letters: the verb comes first; '-' marks a field not written or a key that is not Null.
constexpr char kInsert = 'I';
constexpr char kUpdate = 'U';
constexpr char kDelete = 'D';
constexpr char kSet = 's';       // the statement writes this field
constexpr char kKeyNull = 'n';   // this key field is Null: matched by "Is Null"

/// Whether two cells of one store hold the same value, as var::equals
/// decides: the common cases straight on the cells, the rest as variants.
bool sameValue(const RowStore& store, const RowStore::Cell& a, const RowStore::Cell& b)
{
    using Type = RowStore::Cell::Type;
    const Type typeA = a.type();
    const Type typeB = b.type();
    const auto isNumber = [](Type t) { return t == Type::Integer || t == Type::Real; };
    const auto number = [](const RowStore::Cell& c, Type t) {
        return t == Type::Integer ? static_cast<double>(c.integer()) : c.real();
    };
    // Null equals only Null.
    if (typeA == Type::Null || typeB == Type::Null)
        return typeA == typeB;
    if (isNumber(typeA) && isNumber(typeB))
        return number(a, typeA) == number(b, typeB);  // 2 and 2.0 are one amount
    // Text and blobs compare raw bytes. Any other mix falls back to var::equals on variants.
    if (typeA == typeB && (typeA == Type::Text || typeA == Type::Blob))
        return a.bytes() == b.bytes();
    return var::equals(store.get(a), store.get(b));
}

}  // namespace

void DatasetWriter::addKeyShape(Shape& shape, const RowStore::Cell* keyRow)
{
    // The key letters describe the cells that locate the stored record; for an update these are
    // the old values.
    for (int k : keys())
        shape.push_back(keyRow[k].isNull() ? kKeyNull : '-');
}

DatasetWriter::Shape& DatasetWriter::newShape(char verb)
{
    // The shape holds 1 + fieldCount letters here; addKeyShape appends the key letters after them.
    m_shape.assign(static_cast<std::size_t>(1 + m_ds.fieldCount()), '-');
    m_shape[0] = verb;
    return m_shape;
}

SqlStatement& DatasetWriter::statementFor(const Shape& shape)
{
    SqlEngine& engine = m_ds.connection()->engine();
    // Fast path: the same shape as the last write, on an unchanged engine, skips the hash lookup.
    if (shape == m_lastShape && m_last.engineSerial == engine.serial())
        return *m_last.statement;
    const auto size = static_cast<qsizetype>(shape.size());
    // fromRawData looks the shape up without copying it; only a new entry is copied into an owned
    // QByteArray.
    auto found = m_statements.find(QByteArray::fromRawData(shape.data(), size));
    if (found == m_statements.end())
        found = m_statements.insert(QByteArray(shape.data(), size), {});
    KeptStatement& kept = found.value();
    // The SQL is prepared again whenever the kept serial differs from the engine's, since the kept
    // pointer is only valid while they match.
    if (kept.engineSerial != engine.serial()) {
        kept.statement = &engine.prepareKept(sqlFor(shape));
        kept.engineSerial = engine.serial();
    }
    m_lastShape = shape;
    // m_last copies the kept entry so the fast path above needs no lookup.
    m_last = kept;
    return *kept.statement;
}

QString DatasetWriter::sqlFor(const Shape& shape)
{
    const QString table = quoteName(writeTable());
    const int fieldCount = m_ds.fieldCount();
    QStringList columns;
    for (int i = 0; i < fieldCount; ++i)
        if (shape[1 + i] == kSet)
            columns << columnName(i);
    // With fields nID, name and qty, key nID, and update shape "U-ss-", the result is "Update [T]
    // Set [name]=?,[qty]=? Where [nID]=?".
    switch (shape[0]) {
    case kInsert:
        if (columns.isEmpty())
            return QStringLiteral("Insert Into %1 Default Values").arg(table);
        return QStringLiteral("Insert Into %1 (%2) Values (%3)")
            .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
    case kUpdate:
        // updateRow never gets here with no set columns, because it returns first.
        return QStringLiteral("Update %1 Set %2=? Where %3")
            .arg(table, columns.join(QStringLiteral("=?,")), whereByKey(shape));
    default:
        return QStringLiteral("Delete From %1 Where %2").arg(table, whereByKey(shape));
    }
}

QString DatasetWriter::whereByKey(const Shape& shape)
{
    // The key letters follow the verb and the field letters, in key order.
    std::size_t letter = static_cast<std::size_t>(1 + m_ds.fieldCount());
    QStringList terms;
    for (int k : keys())
        terms << columnName(k) + (shape[letter++] == kKeyNull ? QStringLiteral(" Is Null") : QStringLiteral("=?"));
    return terms.join(QStringLiteral(" And "));
}

int DatasetWriter::bindSetFields(SqlStatement& statement, const Shape& shape, const RowStore& store,
                                 const RowStore::Cell* row)
{
    int position = 0;
    // Positions follow field order, the order sqlFor lists the columns, so the values line up with
    // the placeholders.
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        if (shape[1 + i] == kSet)
            statement.bind(position++, store, row[i], m_ds.field(i).kind);
    }
    // The count returned is where an update's key values start.
    return position;
}

void DatasetWriter::bindKeys(SqlStatement& statement, int position, const RowStore& store,
                             const RowStore::Cell* keyRow)
{
    for (int k : keys()) {
        if (!keyRow[k].isNull())
            statement.bind(position++, store, keyRow[k], m_ds.field(k).kind);
    }
}

void DatasetWriter::insertRow(RowStore& store, int rowId, const std::vector<bool>& assigned)
{
    // writeTable fills m_writable before the loop reads it.
    writeTable();
    const int fieldCount = m_ds.fieldCount();
    const RowStore::Cell* row = &store.at(rowId, 0);
    // Which columns go in decides the statement; it is built once per set.
    Shape& shape = newShape(kInsert);
    int autoInc = -1;
    for (int i = 0; i < fieldCount; ++i) {
        if (!m_writable[static_cast<std::size_t>(i)])
            continue;
        // An auto-increment field left Null is left out so the database chooses its value, which
        // is read back after execute.
        if (m_ds.field(i).isAutoIncrement() && row[i].isNull()) {
            autoInc = i;
            continue;
        }
        // Only fields assigned in this edit go in; any column left out gets the table's default.
        if (assigned[static_cast<std::size_t>(i)])
            shape[1 + i] = kSet;
    }
    SqlStatement& insert = statementFor(shape);
    bindSetFields(insert, shape, store, row);
    insert.execute();
    if (autoInc >= 0)
        store.setInteger(rowId, autoInc, m_ds.connection()->engine().lastInsertId());
}

void DatasetWriter::updateRow(const RowStore& store, int rowId, const RowStore::Snapshot& oldRow,
                              const std::vector<bool>& assigned)
{
    writeTable();
    const int fieldCount = m_ds.fieldCount();
    const RowStore::Cell* row = &store.at(rowId, 0);
    // The fields whose value changed are set; the rest stay as they are.
    Shape& shape = newShape(kUpdate);
    bool changed = false;
    for (int i = 0; i < fieldCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A field is set only if it was assigned, is a column of the table, and differs from its
        // old value, so writing back the same value sends nothing.
        if (assigned[at] && m_writable[at] && !sameValue(store, oldRow[at], row[i])) {
            shape[1 + i] = kSet;
            changed = true;
        }
    }
    // With nothing changed, no statement runs and no row count is checked.
    if (!changed)
        return;
    // Keys come from the old snapshot, so an edited key field still locates the stored row.
    addKeyShape(shape, oldRow.data());
    SqlStatement& update = statementFor(shape);
    // Set values bind from position 0, then the keys follow from the position bindSetFields
    // returns.
    bindKeys(update, bindSetFields(update, shape, store, row), store, oldRow.data());
    // Zero rows affected means no stored row matched the old key values.
    if (update.execute() == 0)
        throw DbError(QStringLiteral("要保存的记录已被删除或修改，请刷新后再试。"));
}

void DatasetWriter::deleteRow(const RowStore& store, int rowId)
{
    writeTable();
    const RowStore::Cell* row = &store.at(rowId, 0);
    Shape& shape = newShape(kDelete);
    // A delete locates the row by its key values as they stand in the store.
    addKeyShape(shape, row);
    SqlStatement& remove = statementFor(shape);
    bindKeys(remove, 0, store, row);
    // As with updates, zero rows affected is reported as an error.
    if (remove.execute() == 0)
        throw DbError(QStringLiteral("要删除的记录已被删除或修改，请刷新后再试。"));
}

}  // namespace platform
