#pragma once
// The arithmetic of the monthly statistics, apart from any window: reading
// cell texts as numbers, rounding to two decimals, and working out the
// totals and rates of a ward or an outpatient row. The entry windows run it
// on their grid rows; the period summaries run it on rows of sums.
//
// A row is the texts of its cells by grid column (column 0 the section key,
// column 1 its name, figures from column 2). Every result is written into
// its cell at once, so later columns use the new values; a rate whose
// divisor is zero keeps the text its cell had.
//
// The same formulas also run on rows of numbers (the period summaries work
// out thousands of them): the result is exactly what the text form gives
// for the same numbers written as cell texts and read back with num().
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace statfold::formulas {

/// int(): the text as a whole number; anything else (blank, "30.5", "3a") is 0.
long long toInt(const QString& text);
/// num(): the text as a decimal number with "." as the decimal point, in
/// every locale; anything else (blank, "1,5", "inf") is 0.
double toNum(const QString& text);
/// Whether num() reads the text as it stands (an empty text counts as 0 too).
bool isNumberOrEmpty(const QString& text);
/// R2(): x / 0.01 rounded to the nearest whole number, ties to the even
/// one, times 0.01 - all in double.
double R2(double x);
/// A whole number as plain digits.
QString formatInt(long long value);
/// The shortest decimal text of at most 15 significant digits (12, 12.5, 12.34).
QString formatNumber(double value);

/// The largest magnitude a typed figure may have: twelve whole digits. With
/// a day count of at most kMaxDays and at most five figures in a sum, every
/// whole-number result then stays far inside 64 bits, and below 1e15, where
/// a whole number is written and read back exactly.
constexpr double kFigureLimit = 1e12;
/// The day counts a ward report may have.
constexpr int kMinDays = 1;
constexpr int kMaxDays = 31;
/// Whether num() reads the text within kFigureLimit (an empty text is 0).
bool isWithinFigureLimit(const QString& text);
/// Whether the entry window's Calculate writes grid column c of a ward row
/// (ward) or of an outpatient row: such a cell's old text is never read,
/// so only the other figure columns need to be within kFigureLimit.
bool isWorkedOut(int column, bool ward);

/// Ward rows ("00001"): columns 0 to 50.
constexpr int kWardColumns = 51;
/// Outpatient rows ("00002"): columns 0 to 21.
constexpr int kOutpatientColumns = 22;

/// How a ward row is worked out.
enum class WardMode {
    Entry,    ///< the entry window: c17 := int(c3) x int(day); c41 is typed
    Summary,  ///< a period's sums: c17 is the sum of the months; c41 := R2(c40 / c36)
};

/// Works out one ward row with the given day count. The caller checks that
/// int(day) is not 0 first (the entry window refuses to calculate then).
/// A whole-number result that would not fit in 64 bits (figures beyond
/// kFigureLimit, which the entry window refuses) leaves its cell as it was.
void calculateWardRow(QStringList& row, const QString& day, WardMode mode = WardMode::Entry);
/// Works out one outpatient row: c3, then c2, then the hourly rate c20.
void calculateOutpatientRow(QStringList& row);

/// num(formatNumber(x)): the number a cell holding x reads back as.
double asCellNumber(double x);
/// calculateWardRow on a row of numbers: figures holds grid column c at
/// [c - 2] (columns 2 to 50), day the day count. Every figure of the row
/// comes back as its cell would read with num().
void calculateWardFigures(std::vector<double>& figures, double day, WardMode mode);
/// calculateOutpatientRow on a row of numbers (columns 2 to 21 at [c - 2];
/// figures beyond the outpatient row are left alone).
void calculateOutpatientFigures(std::vector<double>& figures);
/// The reference the two above are held to, slow: each figure written as
/// its cell text, the row worked out as text (a ward row in the given mode,
/// an outpatient row without one) and read back with num().
std::vector<double> calculateViaTexts(const std::vector<double>& figures, double day, std::optional<WardMode> ward);

}  // namespace statfold::formulas
