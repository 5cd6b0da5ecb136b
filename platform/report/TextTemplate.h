#pragma once
// The content of a text object: literal text with bracketed expressions.
// "[[" stands for a literal '['.
#include "Expression.h"

#include <QString>

#include <vector>

namespace platform::report {

class TextTemplate {
public:
    struct Segment {
        bool isExpression = false;
        QString literal;
        Expression expression;
    };

    TextTemplate() = default;
    /// Throws ReportError on an unclosed bracket or a malformed expression.
    static TextTemplate parse(const QString& text);
    /// Built in code: plain text, or one field of a dataset (any field name).
    static TextTemplate literal(const QString& text);
    static TextTemplate field(const QString& dataset, const QString& field, const QString& format = QString());

    const std::vector<Segment>& segments() const { return m_segments; }
    /// True when the text is one expression and nothing else, so the
    /// printed item can carry the value itself (numbers stay numbers in exports).
    bool isSingleExpression() const { return m_segments.size() == 1 && m_segments.front().isExpression; }
    bool hasExpressions() const;

private:
    std::vector<Segment> m_segments;
};

}  // namespace platform::report
