#include "ReportLines.h"

#include "Connection.h"
#include "Dialect.h"
#include "StatFormulas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace statfold::ReportLines {

namespace {

QStringList columnNames(int columns)
{
    QStringList names{QStringLiteral("sID"), QStringLiteral("sV1"), QStringLiteral("sV2")};
    for (int c = 2; c < columns; ++c)
        names << QStringLiteral("nV%1").arg(c - 1);
    return names;
}

QString insertSql(const QStringList& names)
{
    QStringList params;
    for (const QString& name : names)
        params << u':' + name;
    return QStringLiteral("Insert Into QList (%1) Values (%2)").arg(names.join(u','), params.join(u','));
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
    const QStringList names = columnNames(columns);
    const QString sql = insertSql(names);
    QVariantMap params;
    params.insert(names[0], sID);
    for (const QStringList& row : rows) {
        params.insert(names[1], row.value(0));
        params.insert(names[2], row.value(1));
        for (int c = 2; c < columns; ++c)
            params.insert(names[c + 1], formulas::toNum(row.value(c)));
        conn.exec(sql, params);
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
