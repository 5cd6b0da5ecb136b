#pragma once
// Null and Empty are different things in the programs' data: a database Null
// is "no value", an unassigned Variant is "nothing was put here". QVariant
// stands for both: an invalid QVariant() is Empty (unassigned), while a valid
// QVariant whose isNull() is true (a typed null from SQL, or var::null()) is Null.
#include <QVariant>

namespace platform::var {

/// A Null value (not Empty).
QVariant null();
/// True only for Null; an Empty (unassigned) value is not Null.
bool isNull(const QVariant& v);
/// True only for an unassigned value.
bool isEmpty(const QVariant& v);
/// Null or Empty: nothing usable in it.
bool isNullOrEmpty(const QVariant& v);
/// Variant equality in the programs' sense: Null equals only Null, Empty only
/// Empty; numbers compare by value across int/double; texts compare exactly.
bool equals(const QVariant& a, const QVariant& b);
/// Text of a value for display and SQL-free conversions; Null and Empty give "".
QString toText(const QVariant& v);
/// Number of a value; Null, Empty and non-numeric text give the fallback.
double toDouble(const QVariant& v, double fallback = 0.0, bool* ok = nullptr);

}  // namespace platform::var
