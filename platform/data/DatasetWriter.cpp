#include "DatasetWriter.h"

#include "Dataset.h"
#include "DbError.h"
#include "SqlParams.h"
#include "SqliteStatementCache.h"
#include "Variants.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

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
    return f.baseTable.isEmpty() || f.baseTable.compare(table, Qt::CaseInsensitive) == 0;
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

QString DatasetWriter::whereByKey(const Dataset& ds, const Row& row, QVariantList& binds)
{
    QStringList terms;
    for (int k : keyIndexes(ds)) {
        const Field& f = ds.field(k);
        const QString column = quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
        if (var::isNullOrEmpty(row[k])) {
            terms << column + QStringLiteral(" Is Null");
        } else {
            terms << column + QStringLiteral("=?");
            binds << toStorage(f.kind, row[k]);
        }
    }
    if (terms.isEmpty())
        throw DbError(QStringLiteral("数据集没有可用来定位记录的字段。"));
    return terms.join(QStringLiteral(" And "));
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

void DatasetWriter::insertRow(Dataset& ds, Row& row, const std::vector<bool>& assigned)
{
    const QString table = baseTable(ds);
    QStringList columns;
    QVariantList binds;
    int autoInc = -1;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field& f = ds.field(i);
        if (f.isAutoIncrement() && writable(ds, i, table) && var::isNullOrEmpty(row[i])) {
            autoInc = i;
            continue;
        }
        if (!assigned[i] || !writable(ds, i, table))
            continue;
        columns << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
        binds << toStorage(f.kind, row[i]);
    }
    QString sql;
    if (columns.isEmpty()) {
        sql = QStringLiteral("Insert Into %1 Default Values").arg(quoteName(table));
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("Insert Into %1 (%2) Values (%3)")
                  .arg(quoteName(table), columns.join(u','), marks.join(u','));
    }
    qint64 id = 0;
    execute(ds, sql, binds, autoInc >= 0 ? &id : nullptr);
    if (autoInc >= 0)
        row[autoInc] = QVariant(qlonglong(id));
}

void DatasetWriter::updateRow(Dataset& ds, const Row& oldRow, const Row& row, const std::vector<bool>& assigned)
{
    const QString table = baseTable(ds);
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        if (!assigned[i] || !writable(ds, i, table) || var::equals(oldRow[i], row[i]))
            continue;
        const Field& f = ds.field(i);
        sets << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn) + QStringLiteral("=?");
        binds << toStorage(f.kind, row[i]);
    }
    if (sets.isEmpty())
        return;
    const QString where = whereByKey(ds, oldRow, binds);
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3").arg(quoteName(table), sets.join(u','), where);
    if (execute(ds, sql, binds) == 0)
        throw DbError(QStringLiteral("要保存的记录已被删除或修改，请刷新后再试。"));
}

void DatasetWriter::deleteRow(Dataset& ds, const Row& row)
{
    const QString table = baseTable(ds);
    QVariantList binds;
    const QString where = whereByKey(ds, row, binds);
    const QString sql = QStringLiteral("Delete From %1 Where %2").arg(quoteName(table), where);
    if (execute(ds, sql, binds) == 0)
        throw DbError(QStringLiteral("要删除的记录已被删除或修改，请刷新后再试。"));
}

}  // namespace platform
