/*
 * Converts a value into the form bound to SQL, deciding by the value's own type first and by the
 * field kind second. Integers and logical values become qlonglong, floats become double, and dates
 * and times become fixed-format text. Bytes pass unchanged, and other types become their text.
 */
#include "SqlValue.h"

#include "Variants.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QTime>

namespace platform {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// A Null carrying a type. Integer, AutoInc and Boolean give qlonglong, Float and Currency give
// double, and Blob gives bytes. Every other kind, dates included, gives a string.
QVariant typedNull(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: case FieldKind::AutoInc: case FieldKind::Boolean:
        return QVariant(QMetaType::fromType<qlonglong>());
    case FieldKind::Float: case FieldKind::Currency:
        return QVariant(QMetaType::fromType<double>());
    case FieldKind::Blob:
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

QString dateText(const QDate& date, FieldKind kind)
{
    // A bare date going into a DateTime column gets midnight, so it reads 'yyyy-MM-dd 00:00:00'
    // rather than a date alone.
    if (kind == FieldKind::DateTime)
        return QDateTime(date, QTime(0, 0)).toString(kDateTimeFormat);
    return date.toString(Qt::ISODate);
}

}  // namespace

QVariant toSqlValue(const QVariant& value, FieldKind kind)
{
    if (var::isNullOrEmpty(value))
        return typedNull(kind);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        // Any nonzero number becomes 1 for a Boolean column: 5 and -2 both store 1.
        if (kind == FieldKind::Boolean)
            return QVariant(qlonglong(value.toLongLong() != 0 ? 1 : 0));
        return QVariant(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        if (kind == FieldKind::Boolean)
            return QVariant(qlonglong(value.toDouble() != 0.0 ? 1 : 0));
        return QVariant(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time going into a Date column keeps only its date, and into a Time column only
        // its time. Any other kind gets the full text.
        if (kind == FieldKind::Date)
            return dateText(dt.date(), kind);
        if (kind == FieldKind::Time)
            return dt.time().toString(kTimeFormat);
        return dt.toString(kDateTimeFormat);
    }
    case QMetaType::QDate:
        return dateText(value.toDate(), kind);
    case QMetaType::QTime:
        return value.toTime().toString(kTimeFormat);
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QString: {
        // Half of a surrogate pair is no character. SQLite's UTF-16 reader
        // would pair it with the next one ("a\uD800b" stored as "a𐁢"), so it
        // becomes U+FFFD here, as the dataset's UTF-8 store makes it: every
        // path and engine stores the same text.
        const QString text = value.toString();
        if (text.isValidUtf16())
            return value;
        // The stateless UTF-8 encoder turns each lone surrogate into U+FFFD, and decoding that
        // back gives the text to store.
        QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        return QVariant(QString::fromUtf8(toUtf8.encode(text)));
    }
    default:
        return QVariant(value.toString());
    }
}

}  // namespace platform
