/*
 * Decides whether a cleaned cell text, or a stored number, may stand in a figure column. kindOf
 * maps a column to Count or Rate. Text is checked for shape first (digits only, or digits, a point
 * and digits), then against formulas::isWithinFigureLimit when limited. The double overload
 * applies the same rules to numbers. Every message names the section, the caption and the
 * offending text.
 */
#include "FigureRule.h"

#include "NarrowText.h"
#include "StatFormulas.h"

#include <cmath>

namespace statfold::figures {

namespace {

bool isDigits(QStringView text)
{
    // Empty is false here, and only ASCII '0'-'9' pass, so "-1", "+1" and "1e2" fail.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

/// Digits, or digits, a point and digits.
bool isPlainDecimal(const QString& text)
{
    // Only the first point splits the text: "12.5" passes, "45." and ".5" fail because one side is
    // empty, and "1.2.3" fails because the right side holds a point.
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return isDigits(text);
    return isDigits(QStringView(text).left(point)) && isDigits(QStringView(text).mid(point + 1));
}

QString shapeMessage(Kind kind, const QString& section, const QString& caption, const QString& text)
{
    const QString rule = kind == Kind::Count ? QStringLiteral("不小于 0 的整数")
                                             : QStringLiteral("不小于 0 的数（可带小数，如 12.5）");
    return QStringLiteral("科室[%1]的“%2”须是%3，现为“%4”。").arg(section, caption, rule, text);
}

QString limitMessage(const QString& section, const QString& caption, const QString& text)
{
    return QStringLiteral("科室[%1]的“%2”超出范围：%3\r数字最多 12 位整数。").arg(section, caption, text);
}

}  // namespace

Kind kindOf(int column, bool ward)
{
    // In outpatient rows only columns 20 and 21 take decimals; every other column is a count.
    if (!ward)
        return column == 20 || column == 21 ? Kind::Rate : Kind::Count;
    switch (column) {
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
    case 30: case 33: case 35: case 39: case 41: case 44: case 46: case 50:
        return Kind::Rate;
    default:
        return Kind::Count;
    }
}

QString cleaned(const QString& typed)
{
    return platform::narrowNumberText(typed).trimmed();
}

QString refusal(const QString& text, Kind kind, const QString& section, const QString& caption, bool limited)
{
    // An empty text is accepted before any shape check, so a blank cell is never refused.
    if (text.isEmpty())
        return QString();
    if (!(kind == Kind::Count ? isDigits(text) : isPlainDecimal(text)))
        return shapeMessage(kind, section, caption, text);
    if (limited && !formulas::isWithinFigureLimit(text))
        return limitMessage(section, caption, text);
    return QString();
}

QString refusal(double value, Kind kind, const QString& section, const QString& caption, bool limited)
{
    // NaN, infinities and negatives are refused for either kind, and a fraction is refused for a
    // count. For example, 3.5 is refused as a Count but passes as a Rate.
    const bool whole = value == std::trunc(value);
    if (!std::isfinite(value) || value < 0 || (kind == Kind::Count && !whole))
        return shapeMessage(kind, section, caption, formulas::formatNumber(value));
    if (limited && std::fabs(value) >= formulas::kFigureLimit)
        return limitMessage(section, caption, formulas::formatNumber(value));
    return QString();
}

}  // namespace statfold::figures
