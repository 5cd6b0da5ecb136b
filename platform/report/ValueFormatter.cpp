/*
 * Decides how a value prints. format first tries a number picture on anything toNumber accepts,
 * then handles dates, times, booleans and blobs on their own. Otherwise it prints numbers in
 * shortest form and everything else through QVariant::toString. toNumber accepts the numeric
 * QVariant types and strings that parse as a number once trimmed.
 */
#include "ValueFormatter.h"

#include "FormatFloat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace platform::report {

bool ValueFormatter::isNumber(const QVariant& value)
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

bool ValueFormatter::isNumberFormat(const QString& format)
{
    // Any '0' or '#' makes a format numeric, so "#,##0.00" is one and "yyyy-MM-dd" is not.
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

bool ValueFormatter::toNumber(const QVariant& value, double& number)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (isNumber(value)) {
        number = value.toDouble();
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Surrounding spaces are trimmed first, so " 12.5 " reads as 12.5. Text that does not
        // parse returns false.
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString ValueFormatter::format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};

    // A format holding "yy" is never used as a number picture, even with '0' or '#' in it, so such
    // a value takes the paths below. Text that reads as a number also takes a number picture.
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
        // Without a format, a date-time at midnight prints as its date only.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                         : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool:
        // A format "yes-text/no-text" (男/女, 是/否) names the two values.
        if (const qsizetype slash = format.indexOf(u'/'); slash >= 0)
            return value.toBool() ? format.left(slash) : format.mid(slash + 1);
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // A blob prints as nothing.
        return {};
    default:
        break;
    }
    if (isNumber(value))
        return shortestNumber(value.toDouble());
    return value.toString();
}

QString ValueFormatter::shortestNumber(double number)
{
    // Whole finite values below 1e15 print as integers, so 3.0 gives "3". Others use 15
    // significant digits, so 0.1 + 0.2 gives "0.3".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<long long>(number));
    return QString::number(number, 'g', 15);
}

QString ValueFormatter::formatNumber(double number, const QString& format)
{
    // NaN and infinities go through shortestNumber instead of the picture.
    if (!std::isfinite(number))
        return shortestNumber(number);
    // The same pictures and rounding as the grids' footers, so a printed
    // total reads exactly as the total on screen.
    return platform::formatFloat(format, number);
}

}  // namespace platform::report
