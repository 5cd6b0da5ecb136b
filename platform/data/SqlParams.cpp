/*
 * Rewrites SQL from named parameters into positional ones in a single left-to-right scan. String
 * literals, quoted or bracketed identifiers and comments are copied untouched, and each ':name'
 * outside them becomes '?' while its name is recorded. The identifier check admits only ASCII
 * letters, digits and underscores.
 */
#include "SqlParams.h"

#include "DbError.h"

namespace platform {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
}  // namespace

ParsedSql parseNamedParams(const QString& sql)
{
    ParsedSql out;
    out.positional.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    // Copies from the opening quote at i through the closing one. A doubled quote stays inside, so
    // 'it''s' is one literal, while for brackets the first ']' ends it. An unterminated one runs
    // to the end of the text.
    auto copyUntil = [&](QChar close) {
        out.positional += sql[i++];
        while (i < n) {
            const QChar c = sql[i++];
            out.positional += c;
            if (c == close) {
                if (i < n && sql[i] == close && close != u']') {  // doubled quote inside
                    out.positional += sql[i++];
                    continue;
                }
                return;
            }
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            copyUntil(c);
        } else if (c == u'[') {
            copyUntil(u']');
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                out.positional += sql[i++];
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            out.positional += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            out.occurrences << name;
            // Names match without regard to case, so ':id ... :ID' gives two '?', occurrences [id,
            // ID] and names [id].
            bool seen = false;
            for (const QString& known : out.names)
                seen = seen || known.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                out.names << name;
            out.positional += u'?';
            i = j;
        } else {
            out.positional += c;
            ++i;
        }
    }
    return out;
}

const QString& safeIdentifier(const QString& name, const QString& what)
{
    if (!isSafeIdentifier(name))
        throw DbError(QStringLiteral("%1“%2”无效：只允许字母、数字和下划线。").arg(what, name));
    return name;
}

bool isSafeIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace platform
