#pragma once
// Named parameters (":name") in SQL text, found outside string literals,
// quoted identifiers and comments.
#include <QStringList>

namespace platform {

struct ParsedSql {
    QString positional;       ///< the SQL with every ":name" replaced by "?"
    QStringList occurrences;  ///< parameter names in the order they occur (repeats kept)
    QStringList names;        ///< distinct names in order of first occurrence
};

ParsedSql parseNamedParams(const QString& sql);

/// True when the text is a plain identifier ([A-Za-z0-9_]+), safe to splice
/// into SQL as a table or column name.
bool isSafeIdentifier(const QString& name);
/// The name when isSafeIdentifier; else throws DbError with the one message
/// for a name that may not be spliced: what (a table name, a key field
/// name …), the name, and what a name may hold.
const QString& safeIdentifier(const QString& name, const QString& what = QStringLiteral("名称"));

}  // namespace platform
