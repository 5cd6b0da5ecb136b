#include "StatFormulas.h"

#include <cfenv>
#include <cmath>

namespace statfold::formulas {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

/// The cell, or an empty text beyond the row's end (a short row reads as empty cells).
QString cell(const QStringList& row, int column)
{
    return column < row.size() ? row[column] : QString();
}

void put(QStringList& row, int column, const QString& text)
{
    while (row.size() <= column)
        row << QString();
    row[column] = text;
}

/// Accessors over one row in the notation of the column tables.
struct Cells {
    QStringList& row;
    long long i(int c) const { return toInt(cell(row, c)); }
    double n(int c) const { return toNum(cell(row, c)); }
    void setInt(int c, long long v) { put(row, c, formatInt(v)); }
    void setR2(int c, double v) { put(row, c, formatNumber(R2(v))); }
    /// R2(a / b x 100) when the divisor test holds; else the cell stays.
    void percent(int c, int a, int b, bool divisorNonZero)
    {
        if (divisorNonZero)
            setR2(c, n(a) / n(b) * 100);
    }
};

}  // namespace

long long toInt(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype start = 0;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+'))
        start = 1;
    if (start >= t.size())
        return 0;
    for (qsizetype k = start; k < t.size(); ++k) {
        if (!isAsciiDigit(t[k]))
            return 0;
    }
    bool ok = false;
    const long long value = t.toLongLong(&ok);
    return ok ? value : 0;
}

bool isNumberOrEmpty(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Digits with at most one ".", an optional sign and an optional exponent;
    // no thousands separators, no other decimal point, no inf or nan.
    bool ok = false;
    const double value = t.toDouble(&ok);  // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(value))
        return false;
    for (const QChar c : t) {
        if (!(isAsciiDigit(c) || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    }
    return true;
}

double toNum(const QString& text)
{
    if (!isNumberOrEmpty(text))
        return 0;
    return text.trimmed().toDouble();
}

double R2(double x)
{
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(x / 0.01);
    std::fesetround(previous);
    return whole * 0.01;
}

QString formatInt(long long value)
{
    return QString::number(value);
}

QString formatNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // never "-0"
    return QString::number(value, 'g', 15);
}

void calculateWardRow(QStringList& row, const QString& day, WardMode mode)
{
    Cells c{row};
    const long long dayInt = toInt(day);
    const double dayNum = toNum(day);
    c.setInt(8, c.i(9) + c.i(10) + c.i(11) + c.i(12));
    c.setInt(7, c.i(8) + c.i(13));
    if (mode == WardMode::Entry)
        c.setInt(17, c.i(3) * dayInt);
    if (dayInt != 0)
        c.setR2(19, c.n(17) / dayNum);
    const bool c19 = c.n(19) != 0;
    if (c19)
        c.setR2(20, c.n(16) / c.n(19));
    if (c.n(7) != 0)
        c.setR2(21, c.n(18) / c.n(7));
    const bool c8 = c.i(8) != 0;
    if (c8)
        c.setR2(22, (c.n(9) + c.n(10)) / static_cast<double>(c.i(8)) * 100);
    if (c.i(17) != 0)
        c.setR2(23, c.n(16) / c.n(17) * 100);
    if (c19)
        c.setR2(24, c.n(7) / c.n(19));
    c.percent(25, 9, 8, c8);
    c.percent(26, 10, 8, c8);
    c.percent(27, 12, 8, c8);
    c.percent(30, 28, 8, c8);
    c.percent(35, 34, 5, c.i(5) != 0);
    c.percent(33, 32, 31, c.i(31) != 0);
    c.percent(39, 38, 36, c.i(36) != 0);
    if (mode == WardMode::Summary && c.n(36) != 0)
        c.setR2(41, c.n(40) / c.n(36));
    c.percent(44, 43, 42, c.n(42) != 0);
    c.percent(46, 45, 42, c.n(42) != 0);
    c.percent(50, 49, 48, c.i(48) != 0);
}

void calculateOutpatientRow(QStringList& row)
{
    Cells c{row};
    c.setInt(3, c.i(4) + c.i(5) + c.i(6) + c.i(7) + c.i(8));
    c.setInt(2, c.i(3) + c.i(9) + c.i(11) + c.i(12));
    if (c.n(18) != 0)
        c.setR2(20, c.n(2) / c.n(18) / 6);
}

}  // namespace statfold::formulas
