/*
 * Formats a double by a picture string of '0' and '#' placeholders, split at unquoted ';' into
 * sections for positive, negative and zero values. formatFloat() picks the section by sign, scan()
 * counts what its placeholders ask for, roundedDigits() turns the magnitude into integer and
 * fraction digit strings rounded to the section's most decimals, and render() walks the section
 * again, putting digits in place of placeholders and copying quoted and literal text. A value that
 * rounds to zero is formatted again with the zero section, or the first.
 */
#include "FormatFloat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

/// Sections split at ';' outside quotes; empty sections are kept.
QStringList splitSections(const QString& format)
{
    // Starts with one section, so a format without ';' gives one; quotes stay in the text for
    // scan() and render(), and a ';' between quotes is literal.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

/// What the placeholders of one section ask for.
struct Picture {
    int intPlaces = 0;      // integer placeholders
    int minIntDigits = 0;   // highest place holding a '0'
    int minDecimals = 0;    // decimal placeholders up to the last '0'
    int maxDecimals = 0;    // all decimal placeholders
    bool thousands = false;
};

Picture scan(const QString& section)
{
    Picture p;
    QChar quote;
    bool afterPoint = false;
    QList<bool> intZeros;  // left to right: placeholder is '0'
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else {
                intZeros.append(c == u'0');
            }
        } else if (c == u',' && !afterPoint) {
            p.thousands = true;
        }
    }
    p.intPlaces = int(intZeros.size());
    // minIntDigits runs from the leftmost '0' down to units, so "#0#.##" forces two integer digits
    // and allows two decimals.
    for (int i = 0; i < intZeros.size(); ++i) {
        if (intZeros[i]) {
            p.minIntDigits = p.intPlaces - i;
            break;
        }
    }
    return p;
}

/// |value| in decimal digits, rounded half away from zero to `decimals`
/// places after taking its 15 significant digits.
struct Digits {
    QString integer;   // no leading zeros; empty for 0
    QString fraction;  // exactly `decimals` digits

    bool isZero() const
    {
        return integer.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

Digits roundedDigits(double magnitude, int decimals)
{
    QString integer;
    QString fraction;
    if (magnitude != 0.0) {
        // 14 digits after the point give 15 significant ones, and the exponent places the point:
        // 1234.5 gives mantissa "123450000000000", pointPos 4, integer "1234", fraction
        // "50000000000".
        const QString sci = QString::number(magnitude, 'e', 14);  // d.ddddddddddddddde±x
        const int ePos = int(sci.indexOf(u'e'));
        const QString mantissa = sci.left(ePos).remove(u'.');
        const int pointPos = sci.mid(ePos + 1).toInt() + 1;  // digits before the decimal point
        if (pointPos <= 0) {
            fraction = QString(-pointPos, u'0') + mantissa;
        } else if (pointPos >= mantissa.size()) {
            integer = mantissa + QString(pointPos - mantissa.size(), u'0');
        } else {
            integer = mantissa.left(pointPos);
            fraction = mantissa.mid(pointPos);
        }
    }
    if (fraction.size() < decimals)
        fraction += QString(decimals - fraction.size(), u'0');

    QString all = integer + fraction;
    const int cut = int(integer.size()) + decimals;
    // Half rounds away from zero on the first dropped digit: 0.125 to 2 decimals has all =
    // "125000000000000", cut 2, digit '5', giving "13".
    const bool roundUp = cut < all.size() && all[cut] >= u'5';
    all.truncate(cut);
    if (roundUp) {
        int i = cut - 1;
        for (; i >= 0; --i) {
            if (all[i] == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        // A carry past the top digit adds a new one: 9.99 to one decimal goes "99" to "00", then
        // "100", that is integer "10", fraction "0".
        if (i < 0)
            all.prepend(u'1');
    }
    Digits d;
    d.integer = all.left(all.size() - decimals);
    d.fraction = all.right(decimals);
    while (d.integer.startsWith(u'0'))
        d.integer.remove(0, 1);
    return d;
}

QString render(const QString& section, const Picture& p, const Digits& digits)
{
    QString integer = digits.integer;
    if (integer.size() < p.minIntDigits)
        integer.prepend(QString(p.minIntDigits - integer.size(), u'0'));
    QString fraction = digits.fraction;
    // Trailing zeros past the last '0' placeholder are dropped: "0.0#" shows 2.50 as 2.5 and 2.56
    // as 2.56.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    const int intCount = int(integer.size());
    QString out;
    // A comma follows the digit at place 4, 7, 10 and so on, so 1234567 with grouping reads
    // 1,234,567.
    auto emitPlace = [&](int place) {  // place 1 = units
        out.append(integer[intCount - place]);
        if (p.thousands && place > 1 && (place - 1) % 3 == 0)
            out.append(u',');
    };
    bool integerDone = false;
    auto flushLeading = [&]() {  // digits above the highest placeholder
        if (integerDone)
            return;
        integerDone = true;
        // Digits above the highest placeholder all come out at the first integer placeholder or
        // the point: 12345 with "#0" writes 123 here, then 4 and 5.
        for (int place = intCount; place > p.intPlaces; --place)
            emitPlace(place);
    };

    const bool anyPlaceholder = p.intPlaces > 0 || p.maxDecimals > 0;
    int nextPlace = p.intPlaces;
    int nextDecimal = 0;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            if (anyPlaceholder)
                flushLeading();
            // The point appears only when a decimal digit follows, so "0.##" shows 3 as "3".
            if (!fraction.isEmpty())
                out.append(u'.');
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (nextDecimal < fraction.size())
                    out.append(fraction[nextDecimal]);
                ++nextDecimal;
            } else {
                flushLeading();
                // Placeholders above the number's digits write nothing, so "#,##0" shows 5 without
                // a comma.
                if (nextPlace <= intCount)
                    emitPlace(nextPlace);
                --nextPlace;
            }
        } else if (c != u',' || afterPoint) {
            out.append(c);
        }
    }
    return out;
}

}  // namespace

QString formatFloat(const QString& format, double value)
{
    if (format.isEmpty() || !std::isfinite(value))
        return QString::number(value, 'g', 15);

    const QStringList sections = splitSections(format);
    auto sectionAt = [&](int i) { return i < sections.size() ? sections[i] : QString(); };

    const bool negative = value < 0;
    QString section = sections[0];
    bool minus = negative;
    // A non-empty second section formats negatives and writes its own sign; when it is empty or
    // absent, the first section is used with a '-' in front.
    if (negative && !sectionAt(1).isEmpty()) {
        section = sectionAt(1);
        minus = false;  // the negative section writes its own sign
    }
    Picture picture = scan(section);
    Digits digits = roundedDigits(std::fabs(value), picture.maxDecimals);
    // A value that rounds to zero drops its sign and uses the third section, else the first:
    // -0.004 with "0.00" shows as 0.00.
    if (digits.isZero()) {
        minus = false;
        section = sectionAt(2).isEmpty() ? sections[0] : sectionAt(2);
        picture = scan(section);
        digits = roundedDigits(0.0, picture.maxDecimals);
    }
    const QString text = render(section, picture, digits);
    return minus ? u'-' + text : text;
}

}  // namespace platform
