#include "NumberReader.h"

#include "NarrowText.h"

#include <QRegularExpression>

namespace platform {

namespace {

/// Sign, whole digits, point, decimals (ASCII digits only: a Unicode digit
/// of another script is no number here). read() wants a digit somewhere.
const QRegularExpression kPlainDecimal(QStringLiteral(R"(^([+-]?)([0-9]*)(\.?)([0-9]*)$)"));
/// What reads as a number elsewhere but not here: an exponent form.
const QRegularExpression kExponent(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)[eE][+-]?[0-9]+$)"));

/// Whole digits a whole number may have: beyond them a double no longer holds it exactly.
constexpr int kMostWholeDigits = 15;

QString shown(double value)
{
    return QString::number(value, 'g', 15);
}

}  // namespace

NumberReader NumberReader::money(const QString& caption)
{
    NumberReader r;
    r.m_caption = caption;
    r.m_maxDecimals = kMoneyDecimals;
    return r;
}

NumberReader NumberReader::whole(const QString& caption, std::int64_t low, std::int64_t high)
{
    NumberReader r;
    r.m_caption = caption;
    r.m_whole = true;
    r.m_maxDecimals = 0;
    r.m_low = double(low);
    r.m_high = double(high);
    r.m_hasLow = r.m_hasHigh = true;
    return r;
}

NumberReader NumberReader::decimal(const QString& caption, double low, double high)
{
    NumberReader r = atLeast(caption, low);
    r.m_high = high;
    r.m_hasHigh = true;
    return r;
}

NumberReader NumberReader::atLeast(const QString& caption, double low)
{
    NumberReader r;
    r.m_caption = caption;
    r.m_low = low;
    r.m_hasLow = true;
    return r;
}

NumberReader NumberReader::named(const QString& caption) const
{
    NumberReader r = *this;
    r.m_caption = caption;
    return r;
}

QString NumberReader::refused(const QString& text, const QString& reason) const
{
    return QStringLiteral("%1“%2”%3。").arg(m_caption, text, reason);
}

QString NumberReader::rangeReason() const
{
    if (m_whole)
        return QStringLiteral("须是 %1 到 %2 之间的整数").arg(shown(m_low), shown(m_high));
    if (m_hasLow && m_hasHigh)
        return QStringLiteral("须在 %1 到 %2 之间").arg(shown(m_low), shown(m_high));
    if (m_hasLow)
        return m_low == 0 ? QStringLiteral("不能是负数") : QStringLiteral("不能小于 %1").arg(shown(m_low));
    return QString();
}

NumberReader::Reading NumberReader::read(const QString& typed) const
{
    Reading reading;
    const QString text = narrowNumberText(typed).trimmed();
    if (text.isEmpty()) {
        reading.blank = true;
        return reading;
    }
    const QRegularExpressionMatch m = kPlainDecimal.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(4) == 0)) {
        reading.refusal = refused(text, kExponent.match(text).hasMatch()
                                            ? QStringLiteral("不是数字：请直接写出数字，不用指数写法")
                                            : QStringLiteral("不是数字：只能写数字，可带正负号和一个小数点"));
        return reading;
    }
    // Leading zeros are no whole digits ("007" is 7).
    QString wholeDigits = m.captured(2);
    while (wholeDigits.size() > 1 && wholeDigits.startsWith(u'0'))
        wholeDigits.remove(0, 1);
    const QString decimals = m.captured(4);
    const bool hasFraction = decimals.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (m_whole && hasFraction) {
        reading.refusal = refused(text, rangeReason());
        return reading;
    }
    const int mostWhole = m_whole ? kMostWholeDigits : kWholeDigits;
    if (wholeDigits.size() > mostWhole) {
        reading.refusal = refused(text, m_whole ? rangeReason()
                                                : QStringLiteral("太大：整数部分最多 %1 位").arg(kWholeDigits));
        return reading;
    }
    if (m_maxDecimals > 0 && decimals.size() > m_maxDecimals) {
        reading.refusal = refused(text, QStringLiteral("的小数最多 %1 位").arg(m_maxDecimals));
        return reading;
    }
    bool ok = false;
    double value = text.toDouble(&ok);  // the C locale: "." is the point
    if (!ok) {
        // "5." and ".5" are fine here; toDouble wants a digit before an end point.
        value = (m.captured(1) + (wholeDigits.isEmpty() ? QStringLiteral("0") : wholeDigits) + u'.'
                 + (decimals.isEmpty() ? QStringLiteral("0") : decimals))
                    .toDouble(&ok);
    }
    if (value == 0)
        value = 0;  // never a negative zero
    if ((m_hasLow && value < m_low) || (m_hasHigh && value > m_high)) {
        reading.refusal = refused(text, rangeReason());
        return reading;
    }
    reading.value = value;
    return reading;
}

}  // namespace platform
