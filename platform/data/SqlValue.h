#pragma once
// The one conversion of a value into what the database stores, used by every
// engine and every statement: numbers as 64-bit integers or doubles, logical
// values as 0/1, dates and times as ISO text, texts and bytes as they are
// (half of a surrogate pair, which no database holds, as U+FFFD).
#include "Field.h"

#include <QVariant>

namespace platform {

/// The value as it goes into SQL. The field kind, when known, decides the
/// form of dates ("yyyy-MM-dd" for a Date column, "yyyy-MM-dd HH:mm:ss" for
/// a DateTime column, whichever of QDate or QDateTime is given) and of
/// logical values. Null and Empty give a Null typed for the kind, so drivers
/// that bind by type (ODBC) get a type the column accepts.
QVariant toSqlValue(const QVariant& value, FieldKind kind = FieldKind::Unknown);

}  // namespace platform
