/*
 * Escapes the LIKE wildcards %, _ and [, and the backslash itself, with a backslash; a prefix
 * pattern adds % and carries the ESCAPE clause that names that backslash.
 */
#include "LikePattern.h"

namespace platform {

namespace {
constexpr QChar kEscape = u'\\';
}

QString escapeLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[' || c == kEscape)
            escaped += kEscape;
        escaped += c;
    }
    return escaped;
}

QString likeEscapeClause() { return QStringLiteral(" ESCAPE '\\'"); }

LikePattern likePrefix(const QString& text)
{
    return {escapeLike(text) + u'%', likeEscapeClause()};
}

}  // namespace platform
