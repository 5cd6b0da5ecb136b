// Key generation of Kt_DataFunction.h.
#include "Kt_DataFunction.h"

#include "DataFunctionSupport.h"
#include "KtError.h"
#include "Kt_Class.h"
#include "Variants.h"

#include "ConnectionDialect.h"
#include "Dialect.h"
#include "SqlParams.h"

#include <cmath>
#include <limits>

namespace framework {

namespace {

const QString kPrefixParam = QStringLiteral("prefix");

struct KeyRequest {
    QString keyField;
    QString keyType;
};

// Both BuildNewSIDSql and BuildNewSID call this, so the defaults agree: an empty key field becomes
// sID and an empty type becomes S. The type is upper-cased, so "n" passes as N. Both names go
// through safeIdentifier before they are spliced into the SQL text, and any type other than S or N
// throws.
KeyRequest checkedRequest(const QString& table, const QString& keyField, const QString& keyType)
{
    KeyRequest request;
    request.keyField = keyField.isEmpty() ? QStringLiteral("sID") : keyField;
    request.keyType = keyType.isEmpty() ? QStringLiteral("S") : keyType.toUpper();
    platform::safeIdentifier(table, QStringLiteral("表名"));
    platform::safeIdentifier(request.keyField, QStringLiteral("关键字段名"));
    if (request.keyType != QLatin1String("S") && request.keyType != QLatin1String("N"))
        throw KtError(QStringLiteral("关键字类型“%1”无效(应为 S 或 N)").arg(keyType));
    return request;
}

// Only 0 to 9 count; a sign or a blank fails here before toLongLong sees the text. An empty text
// is also refused.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Example: highest "QZ0041" with prefix "QZ" leaves "0041", which gives counter 41, so the next
// counter is 42. It is padded by PadLeft to the width and prefixed, giving "QZ0042" when the width
// is 4. With no highest key the counter starts at 0, so the first key uses 1.
QString nextTextKey(const QVariant& highest, const QString& prefix, int width, const QString& pad)
{
    const QString top = platform::var::toText(highest);
    qint64 counter = 0;
    if (!top.isEmpty()) {
        // The prefix's length is cut off as it stands, untrimmed. Trimming lets a key stored with
        // trailing blanks still parse.
        const QString counterText = top.mid(prefix.size()).left(255).trimmed();
        bool ok = allDigits(counterText);
        if (ok)
            counter = counterText.toLongLong(&ok);
        // Counting on from 0 here would hand out a key that already exists.
        if (!ok)
            throw KtError(QStringLiteral("最大编号“%1”的序号部分不是可用的数字").arg(top));
    }
    // Stops counter + 1 from overflowing.
    if (counter == std::numeric_limits<qint64>::max())
        throw KtError(QStringLiteral("最大编号“%1”的序号已到上限").arg(top));
    const QString counterText = PadLeft(QString::number(counter + 1), width, pad);
    // A key of another length is never found by the next search (it looks
    // for the width only), so it would be handed out again and again.
    if (width > 0 && counterText.size() != width)
        throw KtError(QStringLiteral("新序号“%1”不是 %2 位：编号已用完或填充文本不合适")
                          .arg(counterText)
                          .arg(width));
    return prefix + counterText;
}

// An empty or null highest counts as 0, so the first key is 1. A whole next value comes back as
// qlonglong (41.0 gives 42); a fractional one such as 2.5 gives 3.5 and stays a double.
QVariant nextNumericKey(const QVariant& highest)
{
    double top = 0.0;
    if (!platform::var::isNullOrEmpty(highest)) {
        bool ok = false;
        top = platform::var::toDouble(highest, 0.0, &ok);
        if (!ok || !std::isfinite(top))
            throw KtError(QStringLiteral("最大编号“%1”不是数字").arg(platform::var::toText(highest)));
    }
    const double next = top + 1.0;
    // 9e15 lies below 2^53, so every whole double under it converts to qlonglong exactly.
    if (next == std::floor(next) && std::fabs(next) < 9.0e15)
        return QVariant::fromValue(qlonglong(next));
    return next;
}

}  // namespace

// Builds a query for the highest existing key, taken as the first row of a descending sort. S keys
// are filtered by prefix, or else by a leading digit, and by total length when width > 0. N keys
// get only the caller's extra condition and the sort. Example: prefix "QZ" with width 4 asks for
// keys of length 6.
QString BuildNewSIDSql(platform::Dialect dialect, const QString& table, const QString& keyField,
                       const QString& prefix, int width, const QString& extraCondition,
                       const QString& keyType)
{
    namespace sql = platform::dialect;
    const KeyRequest request = checkedRequest(table, keyField, keyType);
    const QString& key = request.keyField;
    // The prefix is compared trimmed, against as many characters of the
    // trimmed key as it has then; its blanks still count in the length test
    // and when the counter is cut off, so " QZ" draws " QZ001", " QZ002"...
    const QString comparedPrefix = prefix.trimmed();
    // Length of the untrimmed prefix; it is added to width in the length test.
    const int prefixLength = int(prefix.size());

    QStringList lines;
    lines << QStringLiteral("Select ") + key + QStringLiteral(" From [") + table
            + QStringLiteral("] As IDS Where 1=1 ");
    if (request.keyType == QLatin1String("S")) {
        if (!comparedPrefix.isEmpty()) {
            // Keys are unique without regard to case, so "qz0002" counts as a "QZ" key.
            lines << QStringLiteral("And ")
                    + sql::equalsIgnoringCase(dialect,
                                              sql::left(dialect, sql::trim(dialect, key), int(comparedPrefix.size())),
                                              QStringLiteral(":") + kPrefixParam)
                    + QStringLiteral(" ");
        } else {
            // With no prefix, only keys whose first character is a digit are read as counters.
            lines << QStringLiteral(" And (") + sql::left(dialect, key, 1)
                    + QStringLiteral(" Between '0' And '9') ");
        }
        if (width > 0) {
            // The fixed length also keeps text order equal to number order, so the descending sort
            // gives the highest counter.
            lines << QStringLiteral(" And ") + sql::length(dialect, key) + QStringLiteral("=")
                    + QString::number(width + prefixLength);
        }
    }
    if (!extraCondition.trimmed().isEmpty())
        lines << QStringLiteral(" And (") + extraCondition + QStringLiteral(") ");
    lines << QStringLiteral(" Order By ") + key + QStringLiteral(" Desc ");
    // Wraps the text in the dialect's own way of returning only the first row.
    return sql::firstRowOnly(dialect, lines.join(QLatin1Char('\n')));
}

// Validates the request, builds and runs the query on the caller's Dataset, then reads column 0 of
// the first row and derives the next key. The Dataset is closed and left holding this query, so
// the caller's earlier SQL is lost. Any error is shown, then thrown again as a KtError.
QVariant BuildNewSID(platform::Dataset* query, const QString& table, const QString& keyField,
                     const QString& prefix, int width, const QString& extraCondition,
                     const QString& keyType, const QString& padText)
{
    try {
        if (!query)
            throw KtError(QStringLiteral("没有给出查询"));
        if (!query->connection())
            throw KtError(QStringLiteral("查询没有连接"));
        const KeyRequest request = checkedRequest(table, keyField, keyType);
        // The query may be the one that opens the connection: its dialect comes
        // from the connection string then.
        const QString sql = BuildNewSIDSql(DialectOf(*query->connection()), table, keyField, prefix,
                                           width, extraCondition, keyType);
        query->close();
        query->setSql(sql);
        // The parameter exists only for an S key with a non-blank prefix. It is bound trimmed,
        // matching the trimmed comparison in the SQL.
        if (query->paramNames().contains(kPrefixParam, Qt::CaseInsensitive))
            query->setParam(kPrefixParam, prefix.trimmed());
        query->open();

        QVariant highest = platform::var::null();
        // An empty result leaves highest null, so counting starts from nothing.
        if (!query->isEmpty()) {
            query->first();
            highest = query->value(0);
        }
        if (request.keyType == QLatin1String("N"))
            return nextNumericKey(highest);
        return nextTextKey(highest, prefix, width, padText);
    } catch (const std::exception& e) {
        // The inner error text follows the routine tag. The caller still gets an exception after
        // the message has been shown.
        const QString message = QStringLiteral("[BuildNewSID]取新编号出错！\r") + ErrorText(e);
        detail::showErrorMessage(message);
        throw KtError(message, true);
    }
}

}  // namespace framework
