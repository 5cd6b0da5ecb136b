/*
 * Reads and writes the section rows (QList) of one report, keyed by sID. Grid columns 0 and 1 are
 * sV1 and sV2, and grid column c from 2 on is stored in nV(c-1). Load returns the rows ordered by
 * sV1, each figure empty when its column is missing or not a number. Save replaces every row of
 * the report and then runs the header write, and Delete removes the rows and then the header, each
 * inside one platform::Transaction committed only after all its writes returned.
 */
#include "ReportLines.h"

#include "Connection.h"
#include "SqlEngine.h"
#include "SqlValue.h"
#include "StatDialect.h"
#include "StatFormulas.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace statfold {

namespace {

// Example: columns 5 gives sID, sV1, sV2, nV1, nV2, nV3, i.e. columns+1 names.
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

// A null or non-numeric value becomes no figure, so a blank cell stays blank rather than turning
// into 0.
std::optional<double> figureOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

QStringList ReportRow::texts() const
{
    QStringList row{sV1, sV2};
    for (const std::optional<double>& figure : figures)
        row << (figure ? formulas::formatNumber(*figure) : QString());
    return row;
}

namespace ReportLines {

QList<ReportRow> Load(platform::Connection& conn, const QString& sID, int columns)
{
    QSqlQuery query = conn.exec(QStringLiteral("Select * From QList Where sID=:sID Order By sV1"),
                                {{QStringLiteral("sID"), sID}});
    const QSqlRecord record = query.record();
    // indexOf returns -1 for a column the table lacks; such values load as empty text or no
    // figure.
    const int key = record.indexOf(QStringLiteral("sV1"));
    const int name = record.indexOf(QStringLiteral("sV2"));
    QList<int> positions;
    for (int c = 2; c < columns; ++c)
        positions << record.indexOf(QStringLiteral("nV%1").arg(c - 1));
    QList<ReportRow> rows;
    while (query.next()) {
        ReportRow row;
        row.sV1 = key >= 0 ? query.value(key).toString() : QString();
        row.sV2 = name >= 0 ? query.value(name).toString() : QString();
        for (int position : positions)
            row.figures.push_back(position >= 0 ? figureOf(query.value(position)) : std::nullopt);
        rows << row;
    }
    return rows;
}

void Save(platform::Connection& conn, const QString& sID, const QList<ReportRow>& rows, int columns,
          const std::function<void()>& header)
{
    platform::Transaction transaction(conn);
    // All stored rows of the report go first, so rows dropped on screen do not remain.
    conn.exec(dialect::delQListRec(conn.dialect()), {{QStringLiteral("sID"), sID}});
    // One statement prepared once and run per row: a report has dozens of
    // rows of fifty columns each.
    const std::unique_ptr<platform::SqlStatement> insert = conn.engine().prepare(insertSql(columnNames(columns)));
    const QVariant reportId = platform::toSqlValue(sID);
    for (const ReportRow& row : rows) {
        insert->bind(0, reportId);
        insert->bind(1, platform::toSqlValue(row.sV1));
        insert->bind(2, platform::toSqlValue(row.sV2));
        // Bind positions 3 onward take figures[0] onward: with columns 5, positions 3 to 5 get nV1
        // to nV3. A missing or empty figure is stored as 0.
        for (int k = 0; k < columns - 2; ++k) {
            const std::size_t at = std::size_t(k);
            insert->bind(k + 3, QVariant(at < row.figures.size() && row.figures[at] ? *row.figures[at] : 0.0));
        }
        insert->execute();
    }
    // The header is written last, inside the transaction, so a failing header write happens before
    // the commit.
    if (header)
        header();
    transaction.commit();
}

void Delete(platform::Connection& conn, const QString& sID, const std::function<void()>& deleteHeader)
{
    platform::Transaction transaction(conn);
    conn.exec(dialect::delQListRec(conn.dialect()), {{QStringLiteral("sID"), sID}});
    // Called without a check, so deleteHeader must be set.
    deleteHeader();
    transaction.commit();
}

}  // namespace ReportLines
}  // namespace statfold
