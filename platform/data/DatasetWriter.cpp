#include "DatasetWriter.h"

#include "Dataset.h"
#include "DbError.h"
#include "SqlParams.h"
#include "SqliteStatementCache.h"
#include "Variants.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <sqlite3.h>

namespace platform {

namespace {

QString quoteName(const QString& name)
{
    if (!isSafeIdentifier(name))
        throw DbError(QStringLiteral("名称“%1”不是有效的表名或字段名。").arg(name));
    return u'[' + name + u']';
}

/// The one table of a simple "select ... from T" with no join.
QString tableFromSql(const QString& sql)
{
    static const QRegularExpression from(
        QStringLiteral(R"(\bfrom\s+\[?([A-Za-z0-9_]+)\]?(?:\s+(?:as\s+)?[A-Za-z0-9_]+)?\s*(?:$|\bwhere\b|\border\b|\bgroup\b))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression joins(QStringLiteral(R"(\bjoin\b|\bunion\b|\bfrom\b[^()]*,)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString s = sql.simplified();
    if (joins.match(s).hasMatch())
        return QString();
    const auto m = from.match(s);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString DatasetWriter::baseTable(const Dataset& ds)
{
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
    if (!isSafeIdentifier(table))
        throw DbError(QStringLiteral("名称“%1”不是有效的表名。").arg(table));
    return table;
}

bool DatasetWriter::writable(const Dataset& ds, int field, const QString& table)
{
    const Field& f = ds.field(field);
    if (f.readOnly)
        return false;
    // SQLite names the origin of every column; a column without one is an expression.
    if (f.baseTable.isEmpty())
        return !ds.connection()->sqliteHandle();
    return f.baseTable.compare(table, Qt::CaseInsensitive) == 0;
}

std::vector<int> DatasetWriter::keyIndexes(const Dataset& ds)
{
    std::vector<int> keys;
    const QStringList named = ds.keyFields();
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
    for (const char* name : {"nID", "sID"}) {
        const int i = ds.fieldIndex(QLatin1String(name));
        if (i >= 0)
            return {i};
    }
    // No key known: the whole row identifies it.
    const QString table = baseTable(ds);
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (writable(ds, i, table) && ds.field(i).kind != FieldKind::Blob)
            keys.push_back(i);
    return keys;
}

QString DatasetWriter::whereByKey(const Dataset& ds, const std::function<QVariant(int)>& valueOf,
                                  QVariantList& binds)
{
    QStringList terms;
    for (int k : keyIndexes(ds)) {
        const Field& f = ds.field(k);
        const QString column = quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
        const QVariant v = valueOf(k);
        if (var::isNullOrEmpty(v)) {
            terms << column + QStringLiteral(" Is Null");
        } else {
            terms << column + QStringLiteral("=?");
            binds << toStorage(f.kind, v);
        }
    }
    if (terms.isEmpty())
        throw DbError(QStringLiteral("数据集没有可用来定位记录的字段。"));
    return terms.join(QStringLiteral(" And "));
}

QString DatasetWriter::writeTable(Dataset& ds)
{
    if (ds.m_writeTable.isEmpty()) {
        const QString table = baseTable(ds);
        ds.m_writable.assign(std::size_t(ds.fieldCount()), false);
        for (int i = 0; i < ds.fieldCount(); ++i)
            ds.m_writable[std::size_t(i)] = writable(ds, i, table);
        ds.m_writeTable = table;
    }
    return ds.m_writeTable;
}

qint64 DatasetWriter::execute(Dataset& ds, const QString& sql, const QVariantList& binds, qint64* insertedId)
{
    Connection& conn = *ds.connection();
    if (sqlite3* db = conn.sqliteHandle()) {
        SqliteStatement stmt(db, conn.statementCache()->get(sql), false);
        for (int i = 0; i < binds.size(); ++i)
            stmt.bind(i + 1, binds[i]);
        stmt.step();
        if (insertedId)
            *insertedId = sqlite3_last_insert_rowid(db);
        return sqlite3_changes(db);
    }
    QSqlQuery query(conn.database());
    if (!query.prepare(sql))
        throw DbError(query.lastError().text() + QStringLiteral("\r") + sql);
    for (const QVariant& v : binds)
        query.addBindValue(v);
    if (!query.exec())
        throw DbError(query.lastError().text() + QStringLiteral("\r") + sql);
    const qint64 changed = query.numRowsAffected();
    if (insertedId) {
        const QVariant id = conn.scalar(dialect::lastInsertId(conn.dialect()));
        *insertedId = id.toLongLong();
    }
    return changed;
}

void DatasetWriter::insertRow(Dataset& ds, int rowId, const std::vector<bool>& assigned)
{
    const QString table = writeTable(ds);
    // Which columns go in decides the statement; it is built once per set.
    QVarLengthArray<char, 128> shape(ds.fieldCount(), '-');
    int autoInc = -1;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        if (!ds.m_writable[std::size_t(i)])
            continue;
        if (ds.field(i).isAutoIncrement() && ds.m_store.at(rowId, i).type == RowStore::Cell::Type::Null) {
            autoInc = i;
            continue;
        }
        if (assigned[std::size_t(i)])
            shape[i] = 'x';
    }
    const QByteArray shapeKey = QByteArray::fromRawData(shape.constData(), shape.size());
    auto found = ds.m_insertSql.find(shapeKey);
    if (found == ds.m_insertSql.end())
        found = ds.m_insertSql.insert(QByteArray(shape.constData(), shape.size()), {});
    Dataset::InsertStatement& insert = found.value();
    if (insert.sql.isEmpty()) {
        QStringList columns, marks;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            if (shape[i] != 'x')
                continue;
            const Field& f = ds.field(i);
            columns << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
            marks << QStringLiteral("?");
        }
        insert.sql = columns.isEmpty()
            ? QStringLiteral("Insert Into %1 Default Values").arg(quoteName(table))
            : QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(quoteName(table), columns.join(u','), marks.join(u','));
    }

    qint64 id = 0;
    Connection& conn = *ds.connection();
    if (sqlite3* db = conn.sqliteHandle()) {
        // Bulk entry: bind straight from the stored cells into a kept statement.
        SqliteStatementCache* cache = conn.statementCache();
        if (insert.cacheGeneration != cache->generation()) {
            insert.statement = cache->get(insert.sql);
            insert.cacheGeneration = cache->generation();
        }
        sqlite3_reset(insert.statement);
        SqliteStatement stmt(db, insert.statement, false);
        int position = 1;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            if (shape[i] != 'x')
                continue;
            const RowStore::Cell& c = ds.m_store.at(rowId, i);
            switch (c.type) {
            case RowStore::Cell::Type::Integer:
                sqlite3_bind_int64(insert.statement, position, c.integer);
                break;
            case RowStore::Cell::Type::Real:
                sqlite3_bind_double(insert.statement, position, c.real);
                break;
            case RowStore::Cell::Type::Text:
                sqlite3_bind_text(insert.statement, position, c.data, int(c.length), SQLITE_TRANSIENT);
                break;
            case RowStore::Cell::Type::Null:
                sqlite3_bind_null(insert.statement, position);
                break;
            default:
                stmt.bind(position, toStorage(ds.field(i).kind, ds.m_store.get(rowId, i)));
                break;
            }
            ++position;
        }
        stmt.step();
        id = sqlite3_last_insert_rowid(db);
    } else {
        QVariantList binds;
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (shape[i] == 'x')
                binds << toStorage(ds.field(i).kind, ds.m_store.get(rowId, i));
        execute(ds, insert.sql, binds, autoInc >= 0 ? &id : nullptr);
    }
    if (autoInc >= 0)
        ds.m_store.setInteger(rowId, autoInc, id);
}

void DatasetWriter::updateRow(Dataset& ds, int rowId, const RowStore::Snapshot& oldRow,
                              const std::vector<bool>& assigned)
{
    const QString table = writeTable(ds);
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        if (!assigned[std::size_t(i)] || !ds.m_writable[std::size_t(i)])
            continue;
        const QVariant now = ds.m_store.get(rowId, i);
        if (var::equals(ds.m_store.get(oldRow, i), now))
            continue;
        const Field& f = ds.field(i);
        sets << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn) + QStringLiteral("=?");
        binds << toStorage(f.kind, now);
    }
    if (sets.isEmpty())
        return;
    const QString where = whereByKey(ds, [&](int i) { return ds.m_store.get(oldRow, i); }, binds);
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3").arg(quoteName(table), sets.join(u','), where);
    if (execute(ds, sql, binds) == 0)
        throw DbError(QStringLiteral("要保存的记录已被删除或修改，请刷新后再试。"));
}

void DatasetWriter::deleteRow(Dataset& ds, int rowId)
{
    const QString table = writeTable(ds);
    QVariantList binds;
    const QString where = whereByKey(ds, [&](int i) { return ds.m_store.get(rowId, i); }, binds);
    const QString sql = QStringLiteral("Delete From %1 Where %2").arg(quoteName(table), where);
    if (execute(ds, sql, binds) == 0)
        throw DbError(QStringLiteral("要删除的记录已被删除或修改，请刷新后再试。"));
}

}  // namespace platform
