/*
 * Converts between field values and the text shown or typed for them, choosing the rule by field
 * kind. parse() trims and narrows non-text input, then sends numeric kinds to numberReader(),
 * which picks the money, whole or decimal rule from the kind, and reads dates through the date
 * editor's reader. invalidInputMessage() asks the same reader for its refusal, and for other kinds
 * builds a message around the caption chosen by captionFor(), so a field's name never reaches the
 * clerk.
 */
#include "FieldText.h"

#include "DateText.h"
#include "NarrowText.h"
#include "NumberReader.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace platform::fieldtext {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

/// The bounds of a number field no window narrows further: 12 whole digits,
/// as for money, so what is typed is stored and read back exactly.
constexpr std::int64_t kLargestWhole = 999'999'999'999;
constexpr double kLargestDecimal = 999'999'999'999.999;

// The date forms the date editor takes: 2025-07-20, 2025/07/20, 2025.07.20
// (one separator throughout; a one-digit month or day is fine) and 20250720.
QDate parseDate(const QString& text)
{
    const datetext::Reading reading = datetext::read(text);
    return reading.ok() ? reading.date : QDate();
}

QTime parseTime(const QString& text)
{
    // h:mm:ss is tried first, so "8:30:15" keeps its seconds; "8:30" fails it and takes h:mm with
    // zero seconds, and a one-digit hour is accepted by either.
    for (const QString& format : {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    return QTime();
}

// A date, a space (or "T") and a time; the date alone is midnight.
QDateTime parseDateTime(const QString& text)
{
    // Only the first space or T splits: "2025-07-20 08:30" gives the date "2025-07-20" and, after
    // trimming, the time "08:30".
    const qsizetype gap = text.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const QDate date = parseDate(gap < 0 ? text : text.left(gap));
    if (!date.isValid())
        return QDateTime();
    if (gap < 0)
        return QDateTime(date, QTime(0, 0));
    const QTime time = parseTime(text.mid(gap + 1).trimmed());
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

}  // namespace

QString display(const Field& field, const QVariant& value)
{
    // Null and Empty show as blank whatever the kind.
    if (var::isNullOrEmpty(value))
        return QString();
    switch (field.kind) {
    case FieldKind::Float:
    case FieldKind::Currency: {
        bool ok = false;
        const double d = var::toDouble(value, 0.0, &ok);
        // 'g' with 15 significant digits drops trailing zeros, so 12.50 shows as 12.5; a value
        // that does not convert shows as its plain text.
        return ok ? QString::number(d, 'g', 15) : var::toText(value);
    }
    case FieldKind::Date:
        return value.toDate().toString(kDateFormat);
    case FieldKind::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight shows as the date alone, which parseDateTime reads back as midnight: 2025-07-20
        // 00:00:00 shows as 2025-07-20.
        return dt.time() == QTime(0, 0) ? dt.toString(kDateFormat) : dt.toString(kDateTimeFormat);
    }
    default:
        return var::toText(value);
    }
}

QVariant parse(const Field& field, const QString& text, bool* ok)
{
    *ok = true;
    // These kinds keep the text untouched, surrounding spaces included, with ok true.
    if (isTextKind(field.kind) || field.kind == FieldKind::Unknown || field.kind == FieldKind::Blob)
        return text;
    // For every other kind, text that is empty after narrowing and trimming becomes Null with ok
    // still true, not a refusal.
    const QString trimmed = narrowNumberText(text).trimmed();
    if (trimmed.isEmpty())
        return var::null();
    QVariant result;
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::AutoInc:
    case FieldKind::Float:
    case FieldKind::Currency: {
        // No caption here: only ok and the value are used; the message comes from
        // invalidInputMessage().
        const NumberReader::Reading reading = numberReader(field, QString()).read(trimmed);
        *ok = reading.ok();
        if (*ok && (field.kind == FieldKind::Integer || field.kind == FieldKind::AutoInc))
            result = qlonglong(reading.value);
        else if (*ok)
            result = reading.value;
        break;
    }
    case FieldKind::Boolean: {
        const QString t = trimmed.toLower();
        *ok = t == u"1" || t == u"0" || t == u"true" || t == u"false";
        if (*ok)
            result = t == u"1" || t == u"true";
        break;
    }
    case FieldKind::Date: {
        const QDate d = parseDate(trimmed);
        *ok = d.isValid();
        if (*ok)
            result = d;
        break;
    }
    case FieldKind::Time: {
        const QTime t = parseTime(trimmed);
        *ok = t.isValid();
        if (*ok)
            result = t;
        break;
    }
    case FieldKind::DateTime: {
        const QDateTime dt = parseDateTime(trimmed);
        *ok = dt.isValid();
        if (*ok)
            result = dt;
        break;
    }
    default:
        result = text;
        break;
    }
    return result;
}

namespace {

/// The caption the clerk sees for the field: the given one, else the
/// field's own display label when it has one; never the field's name.
QString captionFor(const Field& field, const QString& caption)
{
    // An empty caption falls back to the display label unless that label equals the field's name;
    // then the result stays empty and no name is shown.
    if (caption.isEmpty() && field.displayLabel != field.name)
        return field.displayLabel;
    return caption;
}

}  // namespace

NumberReader numberReader(const Field& field, const QString& caption)
{
    const QString label = captionFor(field, caption);
    switch (field.kind) {
    case FieldKind::Currency:
        return NumberReader::money(label);
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        // Whole numbers and, below, decimals get the twelve-digit bounds of either sign; Currency
        // uses the reader's own money rule.
        return NumberReader::whole(label, -kLargestWhole, kLargestWhole);
    default:
        return NumberReader::decimal(label, -kLargestDecimal, kLargestDecimal);
    }
}

QString invalidInputMessage(const Field& field, const QString& text, const QString& caption)
{
    if (isNumericKind(field.kind))
        return numberReader(field, caption).read(text).refusal;
    const QString label = captionFor(field, caption);
    // A label, when there is one, is wrapped in full-width parentheses and appended to the
    // message; otherwise nothing is appended.
    const QString named = label.isEmpty() ? QString() : QStringLiteral("（%1）").arg(label);
    if (isDateKind(field.kind))
        return QStringLiteral("“%1”不是有效的日期或时间%2。").arg(text, named);
    if (field.kind == FieldKind::Boolean)
        return QStringLiteral("“%1”不是有效的逻辑值%2。").arg(text, named);
    return QStringLiteral("“%1”不是有效的值%2。").arg(text, named);
}

}  // namespace platform::fieldtext
