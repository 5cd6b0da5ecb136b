#pragma once
// Turns a field or variable value into the text a report prints.
//
// Number formats: "0", "0.00", "#,##0.00", ",0.00;-,0.00", "¥#,##0.00元".
//   '0' is a digit always shown, '#' a digit shown when needed, ',' anywhere
//   in the digits turns on thousands grouping, text around the digits is kept.
//   A second section after ';' is used for negative numbers (given the
//   absolute value), a third for zero.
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

private:
    static QString formatNumber(double number, const QString& format);
    static QString formatNumberSection(double absolute, const QString& section, bool negative);
    static QString shortestNumber(double number);
};

}  // namespace platform::report
