#include "StatFormulas.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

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

/// A row of cell texts in the notation of the column tables.
struct TextCells {
    QStringList& row;
    long long i(int c) const { return toInt(cell(row, c)); }
    double n(int c) const { return toNum(cell(row, c)); }
    void setInt(int c, long long v) { put(row, c, formatInt(v)); }
    void setR2(int c, double v) { put(row, c, formatNumber(R2(v))); }
};

/// A row of numbers that reads and writes exactly as TextCells would over
/// the same numbers written as cell texts: every number is kept as num()
/// reads back its text, and a whole number written by setInt keeps its
/// digits for int(). The summaries run on it without any text.
struct NumberCells {
    struct Cell {
        double number = 0;
        long long whole = 0;
        bool isWhole = false;  ///< written by setInt: whole holds its exact digits
    };
    std::vector<Cell> cells;

    long long i(int c) const
    {
        const Cell& x = cells[std::size_t(c)];
        return x.isWhole ? x.whole : intOfNumber(x.number);
    }
    double n(int c) const { return cells[std::size_t(c)].number; }
    void setInt(int c, long long v) { cells[std::size_t(c)] = {static_cast<double>(v), v, true}; }
    void setR2(int c, double v) { cells[std::size_t(c)] = {asCellNumber(R2(v)), 0, false}; }

    /// int() of the text formatNumber() writes for a number.
    static long long intOfNumber(double x)
    {
        // Below 1e14 the text is plain digits exactly when x is whole.
        if (std::fabs(x) < 1e14)
            return x == std::trunc(x) ? static_cast<long long>(x) : 0;
        return toInt(formatNumber(x));
    }
};

/// a + b + ..., or nothing when the sum leaves 64 bits.
std::optional<long long> sum(std::initializer_list<long long> terms)
{
    long long total = 0;
    for (const long long term : terms) {
        if (__builtin_add_overflow(total, term, &total))
            return std::nullopt;
    }
    return total;
}

std::optional<long long> product(long long a, long long b)
{
    long long result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

/// Writes a whole-number result; one that did not fit leaves the cell as it was.
template <class Cells>
void setWhole(Cells& c, int column, std::optional<long long> value)
{
    if (value)
        c.setInt(column, *value);
}

/// R2(a / b x 100) when the divisor test holds; else the cell stays.
template <class Cells>
void percent(Cells& c, int column, int a, int b, bool divisorNonZero)
{
    if (divisorNonZero)
        c.setR2(column, c.n(a) / c.n(b) * 100);
}

template <class Cells>
void wardFormulas(Cells& c, long long dayInt, double dayNum, WardMode mode)
{
    setWhole(c, 8, sum({c.i(9), c.i(10), c.i(11), c.i(12)}));
    setWhole(c, 7, sum({c.i(8), c.i(13)}));
    if (mode == WardMode::Entry)
        setWhole(c, 17, product(c.i(3), dayInt));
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
    percent(c, 25, 9, 8, c8);
    percent(c, 26, 10, 8, c8);
    percent(c, 27, 12, 8, c8);
    percent(c, 30, 28, 8, c8);
    percent(c, 35, 34, 5, c.i(5) != 0);
    percent(c, 33, 32, 31, c.i(31) != 0);
    percent(c, 39, 38, 36, c.i(36) != 0);
    if (mode == WardMode::Summary && c.n(36) != 0)
        c.setR2(41, c.n(40) / c.n(36));
    percent(c, 44, 43, 42, c.n(42) != 0);
    percent(c, 46, 45, 42, c.n(42) != 0);
    percent(c, 50, 49, 48, c.i(48) != 0);
}

template <class Cells>
void outpatientFormulas(Cells& c)
{
    setWhole(c, 3, sum({c.i(4), c.i(5), c.i(6), c.i(7), c.i(8)}));
    setWhole(c, 2, sum({c.i(3), c.i(9), c.i(11), c.i(12)}));
    if (c.n(18) != 0)
        c.setR2(20, c.n(2) / c.n(18) / 6);
}

/// The figures (grid column c at [c - 2]) as number cells of a row of the given width.
NumberCells numberCells(const std::vector<double>& figures, int columns)
{
    NumberCells c;
    c.cells.resize(std::size_t(columns));
    for (int col = 2; col < columns; ++col)
        c.cells[std::size_t(col)].number = asCellNumber(figures[std::size_t(col - 2)]);
    return c;
}

void writeBack(const NumberCells& c, std::vector<double>& figures, int columns)
{
    for (int col = 2; col < columns; ++col)
        figures[std::size_t(col - 2)] = c.cells[std::size_t(col)].number;
}

/// The simple decimal forms cell texts nearly always take ("12", "-3",
/// "0.125"), read without QString's general parser; nullopt for any other
/// text, which takes the general path.
std::optional<double> plainDecimal(const QString& text)
{
    char buffer[32];
    const qsizetype size = text.size();
    if (size == 0 || size > qsizetype(sizeof buffer))
        return std::nullopt;
    qsizetype k = 0;
    // Copies a run of digits; false when there is none.
    const auto copyDigits = [&] {
        const qsizetype start = k;
        for (; k < size && isAsciiDigit(text[k]); ++k)
            buffer[k] = static_cast<char>(text[k].unicode());
        return k > start;
    };
    if (text[0] == u'-')
        buffer[k++] = '-';
    if (!copyDigits())
        return std::nullopt;
    if (k < size && text[k] == u'.') {
        buffer[k++] = '.';
        if (!copyDigits())
            return std::nullopt;
    }
    if (k != size)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + size, value);
    if (error != std::errc() || end != buffer + size)
        return std::nullopt;
    return value;
}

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
    if (text.isEmpty())
        return 0;
    if (const std::optional<double> plain = plainDecimal(text))
        return *plain;
    if (!isNumberOrEmpty(text))
        return 0;
    return text.trimmed().toDouble();
}

bool isWithinFigureLimit(const QString& text)
{
    return std::fabs(toNum(text)) < kFigureLimit;
}

bool isWorkedOut(int column, bool ward)
{
    if (!ward)
        return column == 2 || column == 3 || column == 20;
    switch (column) {
    case 7: case 8: case 17: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
    case 30: case 33: case 35: case 39: case 44: case 46: case 50:
        return true;
    default:
        return false;
    }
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
    TextCells c{row};
    wardFormulas(c, toInt(day), toNum(day), mode);
}

void calculateOutpatientRow(QStringList& row)
{
    TextCells c{row};
    outpatientFormulas(c);
}

double asCellNumber(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 0;  // formatNumber writes "0" for -0; num() reads "inf" and "nan" as 0
    if (std::fabs(x) < 1e15 && x == std::trunc(x))
        return x;  // whole numbers of up to 15 digits are written and read back exactly
    // Both round correctly to 15 significant digits, but formatNumber()
    // rounds an exact tie away from zero: a number that lies (nearly) half
    // way between two 15-digit texts takes formatNumber()'s own way.
    char digits[48];
    std::to_chars(digits, digits + sizeof digits, std::fabs(x), std::chars_format::scientific, 20);
    if (std::string_view(digits + 2 + 14, 6) == "500000")  // after "d.": the 16th to 21st digits
        return toNum(formatNumber(x));
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    double value = 0;
    const auto read = std::from_chars(buffer, written.ptr, value);
    return read.ec == std::errc() ? value : 0;  // out of range: num() gives 0 too
}

void calculateWardFigures(std::vector<double>& figures, double day, WardMode mode)
{
    NumberCells c = numberCells(figures, kWardColumns);
    const double dayNum = asCellNumber(day);
    wardFormulas(c, NumberCells::intOfNumber(dayNum), dayNum, mode);
    writeBack(c, figures, kWardColumns);
}

void calculateOutpatientFigures(std::vector<double>& figures)
{
    NumberCells c = numberCells(figures, kOutpatientColumns);
    outpatientFormulas(c);
    writeBack(c, figures, kOutpatientColumns);
}

std::vector<double> calculateViaTexts(const std::vector<double>& figures, double day, std::optional<WardMode> ward)
{
    const int columns = ward ? kWardColumns : kOutpatientColumns;
    QStringList row{QStringLiteral("00001"), QStringLiteral("内科")};
    for (int c = 2; c < columns; ++c)
        row << formatNumber(figures[std::size_t(c - 2)]);
    if (ward)
        calculateWardRow(row, formatNumber(day), *ward);
    else
        calculateOutpatientRow(row);
    std::vector<double> result = figures;
    for (int c = 2; c < columns; ++c)
        result[std::size_t(c - 2)] = toNum(row[c]);
    return result;
}

}  // namespace statfold::formulas
