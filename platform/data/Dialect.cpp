/*
 * Builds the SQL fragments and statements that differ between SQLite and T-SQL. Each function
 * chooses by its Dialect argument and treats every value other than SQLite as T-SQL. Callers
 * splice the returned expressions into their own statements, and the functions neither quote nor
 * check the expressions they receive. splitScript cuts a script into statements to be run one at a
 * time, and initializeDataBase takes the embedded engine's tables, in order, from
 * initializedTables.
 */
#include "Dialect.h"


#include <QRegularExpression>

#include <sqlite3.h>

namespace platform::dialect {

QString firstRowOnly(Dialect d, const QString& select)
{
    if (d == Dialect::SQLite)
        return select.trimmed() + QStringLiteral(" Limit 1");
    // T-SQL swaps a leading "select" and its following blanks, in any letter case, for "Select Top
    // 1 ": "  select a From t" becomes "Select Top 1 a From t"; text that does not start with
    // Select comes back unchanged.
    static const QRegularExpression lead(QStringLiteral("^\\s*select\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString sql = select;
    const auto m = lead.match(sql);
    if (m.hasMatch())
        sql.replace(0, m.capturedLength(), QStringLiteral("Select Top 1 "));
    return sql;
}

QString left(Dialect d, const QString& expr, int n)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("substr(%1,1,%2)").arg(expr).arg(n);
    return QStringLiteral("Left(%1,%2)").arg(expr).arg(n);
}

QString length(Dialect d, const QString& expr)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("length(%1)").arg(expr);
    return QStringLiteral("Len(%1)").arg(expr);
}

QString trim(Dialect d, const QString& expr)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("trim(%1)").arg(expr);
    return QStringLiteral("RTrim(LTrim(%1))").arg(expr);
}

QString equalsIgnoringCase(Dialect d, const QString& lhs, const QString& rhs)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("%1=%2 Collate NoCase").arg(lhs, rhs);
    return lhs + u'=' + rhs;
}

QString addDays(Dialect d, const QString& dateExpr, const QString& days)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("datetime(%1, (%2) || ' days')").arg(dateExpr, days);
    return QStringLiteral("DateAdd(day, %2, %1)").arg(dateExpr, days);
}

QString listDatabases(Dialect d)
{
    if (d == Dialect::SQLite)
        return QString();  // the embedded engine's databases are the files in SysData/
    return QStringLiteral("Select name From master.dbo.sysdatabases Order By name");
}

QString lastInsertId(Dialect d)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("Select last_insert_rowid()");
    return QStringLiteral("Select @@IDENTITY");  // a separate batch: SCOPE_IDENTITY() would be Null there
}

QStringList initializedTables()
{
    // Reports first, then what they refer to. A program that adds working
    // tables to the main database adds them here and to the procedure.
    return {QStringLiteral("QList"),     QStringLiteral("QBill"),    QStringLiteral("DeptSection"),
            QStringLiteral("Section"),   QStringLiteral("ServList"), QStringLiteral("CheckList"),
            QStringLiteral("Patient"),   QStringLiteral("XianQu"),   QStringLiteral("DiShi"),
            QStringLiteral("BaseInfo")};
}

QStringList initializeDataBase(Dialect d)
{
    // T-SQL runs one procedure; SQLite gets one Delete per table, in initializedTables order.
    if (d == Dialect::TSql)
        return {QStringLiteral("Exec InitializeDataBase")};
    QStringList statements;
    for (const QString& table : initializedTables())
        statements << QStringLiteral("Delete From %1").arg(table);  // names of our own
    return statements;
}

QString tableColumns(Dialect d)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("Select name, type, \"notnull\", pk > 0, pk > 0 And upper(type) = 'INTEGER' "
                              "From pragma_table_info(?)");
    return QStringLiteral(
        "Select c.COLUMN_NAME, c.DATA_TYPE, Case When c.IS_NULLABLE = 'NO' Then 1 Else 0 End, "
        "Case When Exists (Select 1 From INFORMATION_SCHEMA.TABLE_CONSTRAINTS t "
        "Join INFORMATION_SCHEMA.KEY_COLUMN_USAGE k On k.CONSTRAINT_NAME = t.CONSTRAINT_NAME "
        "And k.TABLE_SCHEMA = t.TABLE_SCHEMA And k.TABLE_NAME = t.TABLE_NAME "
        "Where t.CONSTRAINT_TYPE = 'PRIMARY KEY' And t.TABLE_SCHEMA = c.TABLE_SCHEMA "
        "And t.TABLE_NAME = c.TABLE_NAME And k.COLUMN_NAME = c.COLUMN_NAME) Then 1 Else 0 End, "
        "IsNull(ColumnProperty(Object_Id(QuoteName(c.TABLE_SCHEMA) + '.' + QuoteName(c.TABLE_NAME)), "
        "c.COLUMN_NAME, 'IsIdentity'), 0) "
        "From INFORMATION_SCHEMA.COLUMNS c Where c.TABLE_NAME = ? Order By c.ORDINAL_POSITION");
}

QStringList splitScript(Dialect d, const QString& script)
{
    QStringList statements;
    if (d == Dialect::SQLite) {
        // sqlite3_complete() knows strings, comments and trigger bodies.
        QString statement;
        // The text grows one character at a time and is tested only at each ";"; a ";" inside a
        // string, comment or trigger body leaves sqlite3_complete false, so the text keeps
        // growing.
        for (const QChar c : script) {
            statement += c;
            if (c == u';' && sqlite3_complete(statement.toUtf8().constData())) {
                // A piece that is blank or a lone ";", as between ";;", is dropped.
                if (!statement.trimmed().isEmpty() && statement.trimmed() != QLatin1String(";"))
                    statements << statement.trimmed();
                statement.clear();
            }
        }
        // What follows the last ";" counts only when it is more than comments.
        static const QRegularExpression comments(QStringLiteral("--[^\\n]*|/\\*.*?\\*/"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        // A tail such as " -- end" after the last ";" is dropped, but a tail with SQL in it is
        // kept, comments included.
        if (!QString(statement).remove(comments).trimmed().isEmpty())
            statements << statement.trimmed();
        return statements;
    }
    QString batch;
    const QStringList lines = script.split(u'\n');
    for (const QString& line : lines) {
        // A line that is GO, in any case and with surrounding blanks, ends the batch and is not
        // kept; other lines keep their "\n", and a batch that is blank, as between two GO lines,
        // is skipped.
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!batch.trimmed().isEmpty())
                statements << batch;
            batch.clear();
        } else {
            batch += line + u'\n';
        }
    }
    if (!batch.trimmed().isEmpty())
        statements << batch;
    return statements;
}

QString yearsBetween(Dialect d, const QString& fromDate, const QString& toDate)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("(cast(strftime('%Y',%2) as integer)-cast(strftime('%Y',%1) as integer))")
            .arg(fromDate, toDate);
    return QStringLiteral("datediff(year,%1,%2)").arg(fromDate, toDate);
}

QString isAllDigits(Dialect d, const QString& expr)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("(%1<>'' And %1 Not Glob '*[^0-9]*')").arg(expr);
    return QStringLiteral("(%1<>'' And %1 Not Like '%[^0-9]%')").arg(expr);
}

}  // namespace platform::dialect
