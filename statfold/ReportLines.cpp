#include "ReportLines.h"

#include "Connection.h"
#include "Dialect.h"
#include "SqlEngine.h"
#include "SqlValue.h"
#include "StatFormulas.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace statfold::ReportLines {

namespace {

QStringList columnNames(int columns)
{
    QStringList names{QStringLiteral("sID"), QStringLiteral("sV1"), QStringLiteral("sV2")};
    for (int c = 2; c < columns; ++c)
        names << QStringLiteral("nV%1").arg(c - 1);
    return names;
}

/// The insert of one row, its values bound by position in the order of names.
QString insertSql(const QStringList& names)
{
    QStringList marks;
    for (qsizetype k = 0; k < names.size(); ++k)
        marks << QStringLiteral("?");
    return QStringLiteral("Insert Into QList (%1) Values (%2)").arg(names.join(u','), marks.join(u','));
}

QString figureText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? formulas::formatNumber(number) : value.toString();
}

}  // namespace

QList<QStringList> Load(platform::Connection& conn, const QString& sID, int columns)
{
    QSqlQuery query = conn.exec(QStringLiteral("Select * From QList Where sID=:sID Order By sV1"),
                                {{QStringLiteral("sID"), sID}});
    const QSqlRecord record = query.record();
    QList<int> positions;
    for (int c = 0; c < columns; ++c) {
        const QString field = c == 0 ? QStringLiteral("sV1") : c == 1 ? QStringLiteral("sV2")
                                                                      : QStringLiteral("nV%1").arg(c - 1);
        positions << record.indexOf(field);
    }
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            const QVariant value = positions[c] >= 0 ? query.value(positions[c]) : QVariant();
            row << (c < 2 ? value.toString() : figureText(value));
        }
        rows << row;
    }
    return rows;
}

void Save(platform::Connection& conn, const QString& sID, const QList<QStringList>& rows, int columns,
          const std::function<void()>& header)
{
    platform::Transaction transaction(conn);
    conn.exec(platform::dialect::delQListRec(conn.dialect()), {{QStringLiteral("sID"), sID}});
    // One statement prepared once and run per row: a report has dozens of
    // rows of fifty columns each.
    const std::unique_ptr<platform::SqlStatement> insert = conn.engine().prepare(insertSql(columnNames(columns)));
    const QVariant reportId = platform::toSqlValue(sID);
    for (const QStringList& row : rows) {
        insert->bind(0, reportId);
        insert->bind(1, platform::toSqlValue(row.value(0)));
        insert->bind(2, platform::toSqlValue(row.value(1)));
        for (int c = 2; c < columns; ++c)
            insert->bind(c + 1, QVariant(formulas::toNum(row.value(c))));
        insert->execute();
    }
    if (header)
        header();
    transaction.commit();
}

void Delete(platform::Connection& conn, const QString& sID, const std::function<void()>& deleteHeader)
{
    platform::Transaction transaction(conn);
    conn.exec(platform::dialect::delQListRec(conn.dialect()), {{QStringLiteral("sID"), sID}});
    deleteHeader();
    transaction.commit();
}

}  // namespace statfold::ReportLines
