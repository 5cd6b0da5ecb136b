#include "FieldText.h"

#include "NarrowText.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::fieldtext {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QDateTime parseDateTime(const QString& text)
{
    for (const QString& format : {kDateTimeFormat, QStringLiteral("yyyy-MM-dd hh:mm"), kDateFormat}) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace

QString display(const Field& field, const QVariant& value)
{
    if (var::isNullOrEmpty(value))
        return QString();
    switch (field.kind) {
    case FieldKind::Float:
    case FieldKind::Currency: {
        bool ok = false;
        const double d = var::toDouble(value, 0.0, &ok);
        return ok ? QString::number(d, 'g', 15) : var::toText(value);
    }
    case FieldKind::Date:
        return value.toDate().toString(kDateFormat);
    case FieldKind::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(kDateFormat) : dt.toString(kDateTimeFormat);
    }
    default:
        return var::toText(value);
    }
}

QVariant parse(const Field& field, const QString& text, bool* ok)
{
    *ok = true;
    if (isTextKind(field.kind) || field.kind == FieldKind::Unknown || field.kind == FieldKind::Blob)
        return text;
    const QString trimmed = narrowNumberText(text).trimmed();
    if (trimmed.isEmpty())
        return var::null();
    QVariant result;
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::AutoInc: {
        const qlonglong n = QString(trimmed).remove(u',').toLongLong(ok);
        if (*ok)
            result = n;
        break;
    }
    case FieldKind::Float:
    case FieldKind::Currency: {
        const double d = QString(trimmed).remove(u',').toDouble(ok);
        if (*ok)
            result = d;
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
        const QDate d = QDate::fromString(trimmed, kDateFormat);
        *ok = d.isValid();
        if (*ok)
            result = d;
        break;
    }
    case FieldKind::Time: {
        QTime t = QTime::fromString(trimmed, QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(trimmed, QStringLiteral("hh:mm"));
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

QString invalidInputMessage(const Field& field, const QString& text, const QString& caption)
{
    QString label = caption;
    if (label.isEmpty() && field.displayLabel != field.name)
        label = field.displayLabel;
    const QString named = label.isEmpty() ? QString() : QStringLiteral("（%1）").arg(label);
    if (isDateKind(field.kind))
        return QStringLiteral("“%1”不是有效的日期或时间%2。").arg(text, named);
    if (field.kind == FieldKind::Boolean)
        return QStringLiteral("“%1”不是有效的逻辑值%2。").arg(text, named);
    return QStringLiteral("“%1”不是有效的数值%2。").arg(text, named);
}

}  // namespace platform::fieldtext
