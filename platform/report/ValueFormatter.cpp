#include "ValueFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

bool isNumericType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

const QString kDigitChars = QStringLiteral("#0,.");

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

}  // namespace

bool ValueFormatter::isNumberFormat(const QString& format)
{
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

bool ValueFormatter::toNumber(const QVariant& value, double& number)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (isNumericType(value)) {
        number = value.toDouble();
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString ValueFormatter::format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};

    if (isNumberFormat(format) && !format.contains(QLatin1String("yy"))) {
        double number = 0;
        if (toNumber(value, number))
            return formatNumber(number, format);
    }

    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : format);
    case QMetaType::QTime:
        return value.toTime().toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                         : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        break;
    }
    if (isNumericType(value))
        return shortestNumber(value.toDouble());
    return value.toString();
}

QString ValueFormatter::shortestNumber(double number)
{
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<long long>(number));
    return QString::number(number, 'g', 15);
}

QString ValueFormatter::formatNumber(double number, const QString& format)
{
    if (!std::isfinite(number))
        return shortestNumber(number);
    const QStringList sections = format.split(QLatin1Char(';'));
    if (number == 0 && sections.size() > 2)
        return formatNumberSection(0, sections.at(2), false);
    if (number < 0 && sections.size() > 1)
        return formatNumberSection(-number, sections.at(1), false);
    return formatNumberSection(std::fabs(number), sections.at(0), number < 0);
}

QString ValueFormatter::formatNumberSection(double absolute, const QString& section, bool negative)
{
    int start = 0;
    while (start < section.size() && !kDigitChars.contains(section.at(start)))
        ++start;
    int end = start;
    while (end < section.size() && kDigitChars.contains(section.at(end)))
        ++end;
    const QString prefix = section.left(start);
    const QString suffix = section.mid(end);
    const QString pattern = section.mid(start, end - start);
    if (pattern.isEmpty())
        return section;

    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString decPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int minDecimals = int(decPattern.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(decPattern.count(QLatin1Char('#')));
    const int minIntDigits = int(intPattern.count(QLatin1Char('0')));
    const bool grouping = pattern.contains(QLatin1Char(','));

    QString digits = QString::number(absolute, 'f', maxDecimals);
    QString intPart = digits;
    QString decPart;
    const int point = int(digits.indexOf(QLatin1Char('.')));
    if (point >= 0) {
        intPart = digits.left(point);
        decPart = digits.mid(point + 1);
    }
    while (decPart.size() > minDecimals && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && minIntDigits == 0)
        intPart.clear();
    while (intPart.size() < minIntDigits)
        intPart.prepend(QLatin1Char('0'));
    if (grouping)
        intPart = groupThousands(intPart);

    QString text = intPart;
    if (!decPart.isEmpty())
        text += QLatin1Char('.') + decPart;
    const bool allZero = std::none_of(text.cbegin(), text.cend(),
                                      [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (negative && !allZero)
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

}  // namespace platform::report
