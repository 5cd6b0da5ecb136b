/*
 * Wraps one prepared, forward-only QSqlQuery, bound by position, and runs it in the ways
 * SqlStatement offers. execute returns the number of changed rows, query reads a whole result into
 * a RowStore and describes its columns, appendRows adds another result's rows to a store that
 * already has its shape, and firstBlob hands over the first column of the first row. Each of these
 * paths goes through run(), which settles after exec and throws a DbError on failure, and each
 * ends with finish() so the query can run again. describe() asks the engine for each column's base
 * table to mark keys, required fields and read-only fields.
 */
#include "QtSqlStatement.h"

#include "BusyWait.h"
#include "DbError.h"
#include "QtSqlEngine.h"
#include "SqlValue.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace platform {

namespace {

/// The kind of a result column from what the driver says of it. SQLite
/// gives no length and types little beyond numbers, so there the schema's
/// name convention decides for texts.
FieldKind kindOf(const QSqlField& f)
{
    // An auto-value field is AutoInc whatever its type.
    if (f.isAutoValue())
        return FieldKind::AutoInc;
    switch (f.metaType().id()) {
    case QMetaType::QString: {
        // A text with no length asks the name convention first; failing that, an unknown length
        // counts as Memo, as does any length over 4000: 4001 gives Memo, 50 gives String.
        if (f.length() < 0) {
            const FieldKind byName = fieldKindFor(QString(), f.name());
            if (byName != FieldKind::Unknown)
                return byName;
        }
        return f.length() > 4000 || f.length() < 0 ? FieldKind::Memo : FieldKind::String;
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return FieldKind::Integer;
    case QMetaType::Double: case QMetaType::Float:
        // A floating column with precision 4 is read as Currency, any other as Float.
        return f.precision() == 4 ? FieldKind::Currency : FieldKind::Float;
    case QMetaType::Bool: return FieldKind::Boolean;
    case QMetaType::QDateTime: return FieldKind::DateTime;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QByteArray: return FieldKind::Blob;
    // Any other type falls to the name convention, which may return Unknown.
    default: return fieldKindFor(QString(), f.name());
    }
}

}  // namespace

QtSqlStatement::QtSqlStatement(QtSqlEngine& engine, const QString& sql)
    : m_engine(engine), m_sql(sql), m_query(engine.database())
{
    // A failed prepare throws from the constructor, so an existing statement always holds a
    // prepared query.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw statementError(m_query, sql);
}

void QtSqlStatement::bind(int position, const QVariant& sqlValue)
{
    m_query.bindValue(position, sqlValue);
}

void QtSqlStatement::bind(int position, const RowStore& store, const RowStore::Cell& cell, FieldKind kind)
{
    // The stored cell is decoded, then converted for the field's kind before it is bound.
    bind(position, toSqlValue(store.get(cell), kind));
}

void QtSqlStatement::run()
{
    const bool ran = m_query.exec();
    BusyWait::settle();
    if (!ran)
        throw statementError(m_query, m_sql);
}

qint64 QtSqlStatement::execute()
{
    run();
    // The count is read and the id noted before finish() discards the result.
    const qint64 changed = m_query.numRowsAffected();
    m_engine.noteExecuted(m_query);
    m_query.finish();
    return changed;
}

std::vector<Field> QtSqlStatement::query(RowStore& store)
{
    run();
    std::vector<Field> fields = describe();
    // The store is reset to the result's column count before rows are read, which drops any rows
    // it held.
    store.reset(static_cast<int>(fields.size()));
    stepRows(store);
    return fields;
}

void QtSqlStatement::appendRows(RowStore& store)
{
    run();
    // When the new result's column count differs from the store's, nothing is added and a DbError
    // is thrown.
    if (m_query.record().count() != store.columns())
        throw DbError(QStringLiteral("查询的列数与已读的行不一致。"));
    stepRows(store);
}

void QtSqlStatement::stepRows(RowStore& store)
{
    const int columns = store.columns();
    while (m_query.next()) {
        const int row = store.addRow();
        for (int c = 0; c < columns; ++c)
            store.set(row, c, m_query.value(c));
    }
    // next() returns false both at the end of the rows and on a fetch error, so the error is
    // checked after the loop.
    if (m_query.lastError().isValid())
        throw statementError(m_query, m_sql);
    m_query.finish();
}

bool QtSqlStatement::firstBlob(const std::function<void(QByteArrayView)>& use)
{
    run();
    const bool found = m_query.next();
    // With no row and no error, the method returns false without calling use.
    if (!found && m_query.lastError().isValid())
        throw statementError(m_query, m_sql);
    // The bytes are copied out and the query finished before the callback runs, so the query's
    // result is already released when use is called.
    const QByteArray bytes = found ? m_query.value(0).toByteArray() : QByteArray();
    m_query.finish();
    if (found)
        use(bytes);
    return found;
}

std::vector<Field> QtSqlStatement::describe() const
{
    const QSqlRecord record = m_query.record();
    // A driver that names the table of some columns leaves it out only for
    // expressions; one that names none tells nothing either way.
    bool originsKnown = false;
    for (int c = 0; c < record.count(); ++c)
        originsKnown = originsKnown || !record.field(c).tableName().isEmpty();

    QHash<QString, QList<QtSqlEngine::TableColumn>> tables;  // by lower-cased name, read once per query
    std::vector<Field> fields(static_cast<std::size_t>(record.count()));
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField qf = record.field(c);
        Field& f = fields[static_cast<std::size_t>(c)];
        f.name = qf.name();
        f.kind = kindOf(qf);
        const QString table = qf.tableName();
        if (table.isEmpty()) {
            // When other columns name their table, a column without one is an expression and stays
            // read-only; when none do, it stays writable.
            f.readOnly = originsKnown;
            continue;
        }
        // Tables are cached by lower-cased name, so each table's columns are read once per
        // describe, even when several fields share that table.
        auto known = tables.find(table.toLower());
        if (known == tables.end())
            known = tables.insert(table.toLower(), m_engine.tableColumns(table));
        const QList<QtSqlEngine::TableColumn>& columns = known.value();
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const QtSqlEngine::TableColumn& tc) {
            return tc.name.compare(f.name, Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end()) {
            f.readOnly = true;  // renamed in the SELECT: its column cannot be told
            continue;
        }
        f.baseTable = table;
        f.baseColumn = column->name;
        f.isKey = column->primaryKey;
        f.required = column->notNull;
        // A declared type the name convention recognises overrides the driver's kind; identity
        // from the schema or the driver's auto-value flag then makes the field AutoInc over both.
        const FieldKind declared = fieldKindFor(column->declaredType, f.name);
        if (declared != FieldKind::Unknown)
            f.kind = declared;
        if (column->identity || qf.isAutoValue())
            f.kind = FieldKind::AutoInc;
    }
    return fields;
}

}  // namespace platform
