/*
 * Keeps an unsaved bill's lines in a SQLite temp table cloned from the line table, and later
 * copies them into the line table under the number the bill is stored with. table() creates the
 * clone on its first call and records the line table's columns, leaving out the auto-increment
 * one. store() and discard() do nothing until the clone exists. store() inserts the kept rows into
 * the line table and then deletes them from the clone, both on the one connection, so they can
 * share the caller's transaction.
 */
#include "NewBillLines.h"

#include "BillFields.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "SqlParams.h"
#include "Variants.h"

#include <QRegularExpression>

namespace billwright {

namespace {

/// Each window's table has a name of its own on a shared connection.
QString nextTableName(const QString& listTable)
{
    // A process-wide counter gives each object its own name: on a line table L, the first object
    // gets L_New1 and the next L_New2.
    static int counter = 0;
    return QStringLiteral("%1_New%2").arg(listTable).arg(++counter);
}

}  // namespace

NewBillLines::NewBillLines(platform::Connection& connection, const QString& listTable)
    : m_connection(connection), m_listTable(listTable), m_table(nextTableName(listTable))
{
    // The line table's name goes into SQL text unbound, so it is passed through
    // platform::safeIdentifier before any use; the returned value is not needed here.
    platform::safeIdentifier(listTable, QStringLiteral("表名"));
}

NewBillLines::~NewBillLines()
{
    // There is nothing to drop when the table was never made or the connection is already closed.
    if (!m_created || !m_connection.isOpen())
        return;
    try {
        m_connection.exec(QStringLiteral("Drop Table If Exists temp.%1").arg(m_table));
    } catch (const platform::DbError&) {
        // Still in use by an open statement: it goes with the connection.
    }
}

const QString& NewBillLines::table()
{
    if (!m_created)
        create();
    return m_table;
}

void NewBillLines::create()
{
    // Temp tables and sqlite_master belong to SQLite, so any other dialect is refused with a
    // DbError.
    if (m_connection.dialect() != platform::Dialect::SQLite)
        throw platform::DbError(QStringLiteral("新单据的明细只能暂存在本地数据库中。"));
    // The same columns, types, defaults and row numbering as the line table.
    const QString ddl = platform::var::toText(m_connection.scalar(
        QStringLiteral("Select sql From sqlite_master Where type='table' And name=:name Collate NoCase"),
        {{QStringLiteral("name"), m_listTable}}));
    // Everything after the table name in the stored CREATE TABLE statement is kept, so the copy
    // gets the same column definitions: "CREATE TABLE [L] (nID …)" becomes "CREATE TEMP TABLE
    // L_New1 (nID …)".
    static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+["\[`]?\w+["\]`]?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(ddl);
    // When no statement is found or it does not match, m_created stays false, so the next table()
    // call tries again.
    if (!match.hasMatch())
        throw platform::DbError(QStringLiteral("读不到表“%1”的结构。").arg(m_listTable));
    m_connection.exec(QStringLiteral("CREATE TEMP TABLE %1").arg(m_table) + ddl.mid(match.capturedLength()));

    // A query of the line table that matches no rows gives its field list without reading any
    // data.
    platform::Dataset shape(&m_connection);
    shape.setSql(QStringLiteral("Select * From %1 Where 1=0").arg(m_listTable));
    shape.open();
    m_columns.clear();
    for (const platform::Field& field : shape.fields()) {
        // Auto-increment columns are left out so that the line table numbers the copied rows
        // itself. Names that are not safe identifiers are left out because the list is joined into
        // SQL text.
        if (field.kind != platform::FieldKind::AutoInc && platform::isSafeIdentifier(field.name))
            m_columns << field.name;
    }
    m_created = true;
}

void NewBillLines::store(const QString& number, const QString& storedNumber)
{
    if (!m_created)
        return;  // no line was ever kept
    QStringList selected = m_columns;
    // In the select list the sID column becomes the :stored parameter. Copied lines therefore take
    // the stored number, while the Where clause still finds them by the number they were kept
    // under.
    selected.replaceInStrings(QRegularExpression(QStringLiteral("^sID$"), QRegularExpression::CaseInsensitiveOption),
                              QStringLiteral(":stored"));
    // Rows are copied in nID order. When the bill's number was drawn again, number and
    // storedNumber differ.
    m_connection.exec(QStringLiteral("Insert Into %1 (%2) Select %3 From temp.%4 Where sID=:sID Order By nID")
                          .arg(m_listTable, m_columns.join(u','), selected.join(u','), m_table),
                      {{fields::sID, number}, {QStringLiteral("stored"), storedNumber}});
    // The kept rows go once they are copied. A failure in the insert throws before this line, so
    // the kept rows stay.
    discard(number);
}

void NewBillLines::discard(const QString& number)
{
    // Discarding before the table was ever created is a no-op.
    if (!m_created)
        return;
    m_connection.exec(QStringLiteral("Delete From temp.%1 Where sID=:sID").arg(m_table), {{fields::sID, number}});
}

}  // namespace billwright
