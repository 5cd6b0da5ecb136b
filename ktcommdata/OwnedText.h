#pragma once
// This library is unloaded right after every call, while the texts and
// values it hands back live on in the caller's records. A QString made from
// a literal of the library (QStringLiteral, u""_s) points into the library's
// read-only data and would dangle once it is unloaded, so everything written
// back goes through these copies, which always live on the heap.
#include <QString>
#include <QVariant>

namespace ktcommdata {

/// A copy of the text in memory of its own.
QString ownedText(const QString& text);
/// A copy of the value whose text, if it holds one, is in memory of its own.
QVariant ownedValue(const QVariant& value);

}  // namespace ktcommdata
