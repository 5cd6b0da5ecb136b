#pragma once
// A typed text used as the start of a LIKE pattern ("sUseage like :type"
// with the type the user chose) must match only values that begin with
// that text: a "%" or "_" in it would widen the match, and SQL Server also
// reads "[" as the start of a character class. likePrefix() escapes them with
// a backslash; the statement names that escape character with the clause
// it returns:
//
//     const platform::LikePattern like = platform::likePrefix(typed);
//     sql += " and sUseage like :type" + like.escapeClause;
//     params.insert("type", like.value);
//
// Both engines read the clause the same way. The value stays a bound
// parameter; nothing typed is spliced into the statement.
#include <QString>

namespace platform {

struct LikePattern {
    QString value;         ///< the value to bind
    QString escapeClause;  ///< " ESCAPE '\'", to follow the pattern parameter
};

/// The text with LIKE's special characters (%, _, [ and the escape
/// character \) escaped, so each stands for itself.
QString escapeLike(const QString& text);
/// Matches values that begin with the text: escapeLike(text) + "%".
LikePattern likePrefix(const QString& text);
/// The clause naming the escape character, " ESCAPE '\'", for a statement
/// written before its values are known.
QString likeEscapeClause();

}  // namespace platform
