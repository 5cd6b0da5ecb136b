#pragma once
// The one rule for a number a clerk types, used by every number editor and
// grid cell: money, counts, ages, doses, ports, the monthly figures.
//
// A number is written as plain decimals: an optional sign, digits, at most
// one point ("30", "-5", "30.5", ".5", "5."). Full-width digits, signs and
// points, as a Chinese input method types them, read as their ASCII forms
// (narrowNumberText), and blanks at either end are dropped. Nothing else is
// a number: no exponent ("1e2" would store 100 where the clerk meant
// something else), no "inf" or "nan" (they would reach the database as
// Infinity or Null), no thousands separator, no letter O for a zero ("1O5")
// and no unit after the number. So a refusal never hides a value and what
// is stored is what the clerk sees.
//
// The bounds are the caller's: money has at most 12 whole digits (a larger
// amount would not come back as stored) and its four decimals; a count,
// an age, a port or a day count is a whole number in its own range; a dose
// is not below 0. A refused text gets a Chinese message naming the caption
// the clerk sees and the reason. A blank text is neither a number nor a
// refusal: the caller says what it means (no value, 0, no bound).
//
//     const auto reader = platform::NumberReader::whole(u"年龄下限"_s, 0, 150);
//     const auto age = reader.read(u"８０"_s);     // age.value == 80
//     reader.read(u"1e2"_s).refusal;              // names 年龄下限 and the reason
#include <QString>

#include <cstdint>

namespace platform {

class NumberReader {
public:
    /// What a typed text reads as. Exactly one holds: the text was blank,
    /// the text is the number `value`, or it was refused (`refusal` says why).
    struct Reading {
        bool blank = false;
        double value = 0;
        QString refusal;

        bool ok() const { return refusal.isEmpty(); }
        bool isNumber() const { return ok() && !blank; }
    };

    /// The most whole digits a money amount or a decimal has.
    static constexpr int kWholeDigits = 12;
    /// The decimals money is stored with.
    static constexpr int kMoneyDecimals = 4;

    /// An amount of money, of either sign: at most 12 whole digits and 4 decimals.
    static NumberReader money(const QString& caption);
    /// A whole number from low to high (both allowed).
    static NumberReader whole(const QString& caption, std::int64_t low, std::int64_t high);
    /// A number with decimals, from low to high (both allowed), at most 12 whole digits.
    static NumberReader decimal(const QString& caption, double low, double high);
    /// A number with decimals, not below low, at most 12 whole digits.
    static NumberReader atLeast(const QString& caption, double low);

    /// The same rule under another caption (a row's dose, a section's figure).
    NumberReader named(const QString& caption) const;
    const QString& caption() const { return m_caption; }

    /// The typed text as this rule reads it.
    Reading read(const QString& text) const;

private:
    NumberReader() = default;
    QString refused(const QString& text, const QString& reason) const;
    QString rangeReason() const;

    QString m_caption;
    bool m_whole = false;
    int m_maxDecimals = -1;  ///< -1: any number of decimals
    double m_low = 0;
    double m_high = 0;
    bool m_hasLow = false;
    bool m_hasHigh = false;
};

}  // namespace platform
