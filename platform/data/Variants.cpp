#include "Variants.h"

#include <QMetaType>

namespace platform::var {

QVariant null()
{
    // A valid QVariant of the nullptr_t type reports isNull, so isNull() holds for it and
    // isEmpty() does not.
    return QVariant(QMetaType::fromType<std::nullptr_t>());
}

bool isNull(const QVariant& v)
{
    return v.isValid() && v.isNull();
}

bool isEmpty(const QVariant& v)
{
    return !v.isValid();
}

bool isNullOrEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

namespace {
// Bool counts as a number here, so in equals() true matches 1 and the text "1".
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
}  // namespace

bool equals(const QVariant& a, const QVariant& b)
{
    if (isEmpty(a) || isEmpty(b))
        return isEmpty(a) && isEmpty(b);
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    // Numbers compare as doubles: int 2 equals double 2.0.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    if (isNumber(a) != isNumber(b)) {
        // A number against a text: equal when the text is that number.
        bool ok = false;
        // The text is trimmed first, so " 2 " equals 2, while "abc" fails to convert and compares
        // unequal.
        const double other = (isNumber(a) ? b : a).toString().trimmed().toDouble(&ok);
        return ok && other == (isNumber(a) ? a : b).toDouble();
    }
    if (a.metaType() == b.metaType())
        return a == b;
    // Two different non-numeric types fall back to comparing their text forms.
    return a.toString() == b.toString();
}

QString toText(const QVariant& v)
{
    if (isNullOrEmpty(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        // General format: up to 15 significant digits, no exponent for ordinary amounts.
        return QString::number(v.toDouble(), 'g', 15);
    }
    return v.toString();
}

double toDouble(const QVariant& v, double fallback, bool* ok)
{
    bool converted = false;
    double d = fallback;
    if (!isNullOrEmpty(v)) {
        // Strings are trimmed before conversion. A failed conversion restores the fallback, so "x"
        // with fallback 5 gives 5 and ok false.
        d = v.metaType().id() == QMetaType::QString ? v.toString().trimmed().toDouble(&converted)
                                                    : v.toDouble(&converted);
        if (!converted)
            d = fallback;
    }
    if (ok)
        *ok = converted;
    return d;
}

}  // namespace platform::var
