/*
 * Classifies the text between a template's brackets. Everything after the first '|' is the format;
 * the rest, trimmed, is tried in order as #PAGE, #PAGES, SUM(...) and a dataset.field reference,
 * and is otherwise a variable name.
 */
#include "Expression.h"

#include "ReportError.h"

#include <QStringList>

namespace platform::report {

namespace {

// A reference has exactly one dot and non-empty, blank-free parts on both sides: "RDD_Main.sName"
// is a field, while "a.b.c" or "Total sum.x" become variable names.
bool splitFieldRef(const QString& text, QString& dataset, QString& field)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return false;
    dataset = parts.at(0).trimmed();
    field = parts.at(1).trimmed();
    return !dataset.isEmpty() && !field.isEmpty() && !dataset.contains(QLatin1Char(' '))
           && !field.contains(QLatin1Char(' '));
}

}  // namespace

Expression Expression::parse(const QString& inner)
{
    Expression e;
    QString body = inner;
    // Only the first bar splits, so the format keeps any later '|' and its blanks.
    const int bar = int(inner.indexOf(QLatin1Char('|')));
    if (bar >= 0) {
        body = inner.left(bar);
        e.format = inner.mid(bar + 1);
    }
    body = body.trimmed();
    if (body.isEmpty())
        throw ReportError(QStringLiteral("报表模板中有空的表达式 [%1]").arg(inner));

    // Compared ignoring case, so "#page" works too.
    if (body.compare(QLatin1String("#PAGE"), Qt::CaseInsensitive) == 0) {
        e.kind = Kind::PageNumber;
        return e;
    }
    if (body.compare(QLatin1String("#PAGES"), Qt::CaseInsensitive) == 0) {
        e.kind = Kind::PageCount;
        return e;
    }
    if (body.startsWith(QLatin1String("SUM("), Qt::CaseInsensitive) && body.endsWith(QLatin1Char(')'))) {
        e.kind = Kind::Sum;
        // mid(4, size - 5) drops "SUM(" and the closing ")": "SUM(RDD_Main.nMoney)" yields
        // "RDD_Main.nMoney".
        if (!splitFieldRef(body.mid(4, body.size() - 5), e.dataset, e.field))
            throw ReportError(QStringLiteral("报表模板中的求和必须写成 SUM(数据集.字段)：[%1]").arg(inner));
        return e;
    }
    if (splitFieldRef(body, e.dataset, e.field)) {
        e.kind = Kind::Field;
        return e;
    }
    e.kind = Kind::Variable;
    e.name = body;
    return e;
}

}  // namespace platform::report
