#include "DatasetWriter.h"

#include "Dataset.h"
#include "DbError.h"
#include "SqlParams.h"
#include "SqlValue.h"
#include "Variants.h"

#include <QRegularExpression>
#include <QVarLengthArray>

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
    // Engines that can tell mark expressions read-only; a column whose origin
    // no engine could name is taken to be the table's own.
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

void DatasetWriter::reset()
{
    m_table.clear();
    m_writable.clear();
    m_inserts.clear();
}

QString DatasetWriter::whereByKey(const std::function<QVariant(int)>& valueOf, QVariantList& binds) const
{
    QStringList terms;
    for (int k : keyIndexes(m_ds)) {
        const Field& f = m_ds.field(k);
        const QString column = quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
        const QVariant v = valueOf(k);
        if (var::isNullOrEmpty(v)) {
            terms << column + QStringLiteral(" Is Null");
        } else {
            terms << column + QStringLiteral("=?");
            binds << toSqlValue(v, f.kind);
        }
    }
    if (terms.isEmpty())
        throw DbError(QStringLiteral("数据集没有可用来定位记录的字段。"));
    return terms.join(QStringLiteral(" And "));
}

const QString& DatasetWriter::writeTable()
{
    if (m_table.isEmpty()) {
        const QString table = baseTable(m_ds);
        m_writable.assign(static_cast<std::size_t>(m_ds.fieldCount()), false);
        for (int i = 0; i < m_ds.fieldCount(); ++i)
            m_writable[static_cast<std::size_t>(i)] = writable(m_ds, i, table);
        m_table = table;
    }
    return m_table;
}

qint64 DatasetWriter::execute(const QString& sql, const QVariantList& binds)
{
    SqlStatement& statement = m_ds.connection()->engine().prepareKept(sql);
    for (int i = 0; i < binds.size(); ++i)
        statement.bind(i, binds[i]);
    return statement.execute();
}

void DatasetWriter::insertRow(RowStore& store, int rowId, const std::vector<bool>& assigned)
{
    const QString table = writeTable();
    const int fieldCount = m_ds.fieldCount();
    // Which columns go in decides the statement; it is built once per set.
    QVarLengthArray<char, 128> shape(fieldCount, '-');
    int autoInc = -1;
    for (int i = 0; i < fieldCount; ++i) {
        if (!m_writable[static_cast<std::size_t>(i)])
            continue;
        if (m_ds.field(i).isAutoIncrement() && store.at(rowId, i).type == RowStore::Cell::Type::Null) {
            autoInc = i;
            continue;
        }
        if (assigned[static_cast<std::size_t>(i)])
            shape[i] = 'x';
    }
    const QByteArray shapeKey = QByteArray::fromRawData(shape.constData(), shape.size());
    auto found = m_inserts.find(shapeKey);
    if (found == m_inserts.end())
        found = m_inserts.insert(QByteArray(shape.constData(), shape.size()), {});
    InsertStatement& insert = found.value();
    if (insert.sql.isEmpty()) {
        QStringList columns, marks;
        for (int i = 0; i < fieldCount; ++i) {
            if (shape[i] != 'x')
                continue;
            const Field& f = m_ds.field(i);
            columns << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn);
            marks << QStringLiteral("?");
        }
        insert.sql = columns.isEmpty()
            ? QStringLiteral("Insert Into %1 Default Values").arg(quoteName(table))
            : QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(quoteName(table), columns.join(u','), marks.join(u','));
    }

    SqlEngine& engine = m_ds.connection()->engine();
    if (insert.engineSerial != engine.serial()) {
        insert.statement = &engine.prepareKept(insert.sql);
        insert.engineSerial = engine.serial();
    }
    int position = 0;
    for (int i = 0; i < fieldCount; ++i) {
        if (shape[i] == 'x')
            insert.statement->bind(position++, store, rowId, i, m_ds.field(i).kind);
    }
    insert.statement->execute();
    if (autoInc >= 0)
        store.setInteger(rowId, autoInc, engine.lastInsertId());
}

void DatasetWriter::updateRow(const RowStore& store, int rowId, const RowStore::Snapshot& oldRow,
                              const std::vector<bool>& assigned)
{
    const QString table = writeTable();
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        if (!assigned[static_cast<std::size_t>(i)] || !m_writable[static_cast<std::size_t>(i)])
            continue;
        const QVariant now = store.get(rowId, i);
        if (var::equals(store.get(oldRow, i), now))
            continue;
        const Field& f = m_ds.field(i);
        sets << quoteName(f.baseColumn.isEmpty() ? f.name : f.baseColumn) + QStringLiteral("=?");
        binds << toSqlValue(now, f.kind);
    }
    if (sets.isEmpty())
        return;
    const QString where = whereByKey([&](int i) { return store.get(oldRow, i); }, binds);
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3").arg(quoteName(table), sets.join(u','), where);
    if (execute(sql, binds) == 0)
        throw DbError(QStringLiteral("要保存的记录已被删除或修改，请刷新后再试。"));
}

void DatasetWriter::deleteRow(const RowStore& store, int rowId)
{
    const QString table = writeTable();
    QVariantList binds;
    const QString where = whereByKey([&](int i) { return store.get(rowId, i); }, binds);
    const QString sql = QStringLiteral("Delete From %1 Where %2").arg(quoteName(table), where);
    if (execute(sql, binds) == 0)
        throw DbError(QStringLiteral("要删除的记录已被删除或修改，请刷新后再试。"));
}

}  // namespace platform
