/*
 * Builds the segment list of a text object. parse scans the text once, gathering literal
 * characters and cutting out each bracketed expression for Expression::parse. literal and field
 * build a template directly, without parsing. Literal segments are never empty.
 */
#include "TextTemplate.h"

#include "ReportError.h"

namespace platform::report {

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            Segment s;
            s.literal = literal;
            t.m_segments.push_back(std::move(s));
            literal.clear();
        }
    };

    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // "[[" adds one '[' to the literal and skips both characters.
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        // An expression ends at the first ']', so it cannot contain one; a ']' outside brackets is
        // ordinary text. For example, "a[[b] [ds.f]" gives literal "a[b] " and then expression
        // ds.f.
        const int close = int(text.indexOf(QLatin1Char(']'), i + 1));
        if (close < 0)
            throw ReportError(QStringLiteral("报表模板中的表达式缺少 ]：%1").arg(text));
        // The literal gathered so far is pushed first, so segments keep their order in the text.
        flushLiteral();
        Segment s;
        s.isExpression = true;
        s.expression = Expression::parse(text.mid(i + 1, close - i - 1));
        t.m_segments.push_back(std::move(s));
        i = close + 1;
    }
    flushLiteral();
    return t;
}

TextTemplate TextTemplate::literal(const QString& text)
{
    TextTemplate t;
    // An empty text gives a template with no segments.
    if (!text.isEmpty()) {
        Segment s;
        s.literal = text;
        t.m_segments.push_back(std::move(s));
    }
    return t;
}

TextTemplate TextTemplate::field(const QString& dataset, const QString& field, const QString& format)
{
    TextTemplate t;
    Segment s;
    s.isExpression = true;
    s.expression.kind = Expression::Kind::Field;
    s.expression.dataset = dataset;
    s.expression.field = field;
    s.expression.format = format;
    t.m_segments.push_back(std::move(s));
    return t;
}

bool TextTemplate::hasExpressions() const
{
    for (const Segment& s : m_segments) {
        if (s.isExpression)
            return true;
    }
    return false;
}

}  // namespace platform::report
