#pragma once
// Turns a field or variable value into the text a report prints.
//
// Number formats are the grids' pictures (platform/widgets/FormatFloat.h):
//   "0", "0.00", "#,##0.00", ",0.00;-,0.00", "¥#,##0.00元". '0' is a digit
//   always shown, '#' a digit shown when needed, ',' groups thousands, other
//   text is kept; sections after ';' serve negative numbers and zero.
//   Amounts round half away from zero (1.005 -> "1.01").
// Date and time formats are Qt's: "yyyy-MM-dd", "yyyy年MM月dd日", "HH:mm".
// Without a format numbers print in their shortest form and dates as
// "yyyy-MM-dd" (with " HH:mm:ss" when the time is not midnight).
// Null prints as nothing, whatever the format.
#include <QString>
#include <QVariant>

namespace platform::report {

class ValueFormatter {
public:
    static QString format(const QVariant& value, const QString& format = QString());
    /// The value as a number when it is one (a number, or text that reads as one).
    static bool toNumber(const QVariant& value, double& number);
    static bool isNumberFormat(const QString& format);
    /// True for the numeric QVariant types.
    static bool isNumber(const QVariant& value);

private:
    static QString formatNumber(double number, const QString& format);
    static QString shortestNumber(double number);
};

}  // namespace platform::report
