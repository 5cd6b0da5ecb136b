/*
 * Maps declared column types to FieldKind and converts values read from storage into the Qt type
 * of each kind. fieldKindFor tests the upper-cased type name for substrings in a fixed order and,
 * when none matches, falls back to the column's name prefix. fromStorage uses metaTypeFor to give
 * null values the kind's type and parseDateTime to read date texts; it converts text, integer and
 * double values and returns anything it cannot convert as stored.
 */
#include "Field.h"

#include "Variants.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

bool isTextKind(FieldKind k) { return k == FieldKind::String || k == FieldKind::Memo; }

bool isNumericKind(FieldKind k)
{
    return k == FieldKind::Integer || k == FieldKind::AutoInc || k == FieldKind::Float || k == FieldKind::Currency;
}

bool isDateKind(FieldKind k)
{
    return k == FieldKind::DateTime || k == FieldKind::Date || k == FieldKind::Time;
}

FieldKind fieldKindFor(const QString& declaredType, const QString& columnName)
{
    const QString t = declaredType.trimmed().toUpper();
    if (!t.isEmpty()) {
        // The order matters: LONGTEXT and MEMO are tested before CHAR and TEXT, or "LONGTEXT"
        // would become String; "NVARCHAR(50)" gives String through CHAR.
        if (t.contains(QLatin1String("LONGTEXT")) || t.contains(QLatin1String("MEMO")) || t == QLatin1String("NTEXT"))
            return FieldKind::Memo;
        if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
            return FieldKind::String;
        if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT"))
            return FieldKind::Boolean;
        // DATETIME comes before DATE and TIME, so "DATETIME2" and "SMALLDATETIME" give DateTime.
        if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
            return FieldKind::DateTime;
        if (t.contains(QLatin1String("DATE")))
            return FieldKind::Date;
        if (t.contains(QLatin1String("TIME")))
            return FieldKind::Time;
        // Tested before INT: "DECIMAL(10,2)" gives Currency.
        if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY"))
            || t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("NUMERIC")))
            return FieldKind::Currency;
        // Catches "INTEGER", "BIGINT" and "SMALLINT"; a declared type that names an integer never
        // gives AutoInc.
        if (t.contains(QLatin1String("INT")))
            return FieldKind::Integer;
        if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
            return FieldKind::Float;
        if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("IMAGE")) || t.contains(QLatin1String("BINARY")))
            return FieldKind::Blob;
    }
    // The schema's naming convention: the first letter gives the type.
    if (columnName.size() >= 2 && columnName[1].isUpper()) {
        switch (columnName[0].unicode()) {
        case 's': return FieldKind::String;
        case 'n': return FieldKind::Float;
        case 'd': return FieldKind::DateTime;
        case 'l': return FieldKind::Boolean;
        case 'o': return FieldKind::Blob;
        default: break;
        }
    }
    return FieldKind::Unknown;
}

namespace {

QMetaType metaTypeFor(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String: case FieldKind::Memo: return QMetaType::fromType<QString>();
    case FieldKind::Integer: case FieldKind::AutoInc: return QMetaType::fromType<qlonglong>();
    case FieldKind::Float: case FieldKind::Currency: return QMetaType::fromType<double>();
    case FieldKind::Boolean: return QMetaType::fromType<bool>();
    case FieldKind::DateTime: return QMetaType::fromType<QDateTime>();
    case FieldKind::Date: return QMetaType::fromType<QDate>();
    case FieldKind::Time: return QMetaType::fromType<QTime>();
    case FieldKind::Blob: return QMetaType::fromType<QByteArray>();
    case FieldKind::Unknown: break;
    }
    // Unknown gets a QVariant typed as std::nullptr_t.
    return QMetaType::fromType<std::nullptr_t>();
}

QDateTime parseDateTime(const QString& s)
{
    // Tries ISO with milliseconds first (the "T" separator included), then a space-separated form
    // with and then without seconds, and finally the first ten characters read as a date at
    // midnight.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

}  // namespace

QVariant fromStorage(FieldKind kind, const QVariant& stored)
{
    // Null or empty values, as var::isNullOrEmpty judges them, come back as a null of the kind's
    // type.
    if (var::isNullOrEmpty(stored))
        return QVariant(metaTypeFor(kind));
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        return stored.metaType().id() == QMetaType::QString ? stored : QVariant(var::toText(stored));
    case FieldKind::Boolean:
        if (stored.metaType().id() == QMetaType::QString) {
            const QString s = stored.toString().trimmed().toLower();
            // "true", "yes" and any nonzero number text give true: "2" is true, while "no" and "0"
            // are false.
            return QVariant(s == QLatin1String("true") || s == QLatin1String("yes") || s.toLongLong() != 0);
        }
        return QVariant(stored.toLongLong() != 0);
    case FieldKind::DateTime:
        if (stored.metaType().id() == QMetaType::QString) {
            const QDateTime dt = parseDateTime(stored.toString());
            // Text that no format reads comes back unchanged, so a DateTime field can still hold a
            // QString.
            return dt.isValid() ? QVariant(dt) : stored;
        }
        return stored;
    case FieldKind::Date:
        if (stored.metaType().id() == QMetaType::QString) {
            const QDateTime dt = parseDateTime(stored.toString());
            return dt.isValid() ? QVariant(dt.date()) : stored;
        }
        return stored;
    case FieldKind::Time:
        if (stored.metaType().id() == QMetaType::QString) {
            // Plain time text such as "13:45:10" is tried first; otherwise the time part of a full
            // date-time is taken.
            QTime t = QTime::fromString(stored.toString(), Qt::ISODateWithMs);
            if (!t.isValid())
                t = parseDateTime(stored.toString()).time();
            return t.isValid() ? QVariant(t) : stored;
        }
        return stored;
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        if (stored.metaType().id() == QMetaType::LongLong)
            return stored;
        if (stored.metaType().id() == QMetaType::Double) {
            const double d = stored.toDouble();
            // A double with no fraction becomes an integer: 42.0 gives 42, while 42.5 stays a
            // double.
            if (d == double(qlonglong(d)))
                return QVariant(qlonglong(d));
        }
        return stored;
    case FieldKind::Float:
    case FieldKind::Currency:
        // Integers are widened, so a stored 5 becomes 5.0.
        if (stored.metaType().id() == QMetaType::LongLong || stored.metaType().id() == QMetaType::Int)
            return QVariant(stored.toDouble());
        return stored;
    case FieldKind::Blob:
    case FieldKind::Unknown:
        break;
    }
    return stored;
}

}  // namespace platform
