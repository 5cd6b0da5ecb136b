/*
 * Implements the field, record and query routines over platform::Dataset. Field reads and writes
 * look the field up by name on the current record. GetDefaultFieldValue and ClearRecord choose
 * their values by FieldKind. GetSQLResult reaches the data through OpenQuery, so a repeated
 * statement is only reread, and GetSQLResultDef wraps GetSQLResult. The detail helpers show a
 * failure box, or quietly drop a pending edit or reread a dataset, swallowing their own errors.
 */
#include "Kt_DataFunction.h"

#include "DataFunctionSupport.h"
#include "KtError.h"
#include "Variants.h"

#include "DialogService.h"

#include <QRegularExpression>

namespace framework {

using platform::Dataset;
using platform::FieldKind;

namespace detail {

void showErrorMessage(const QString& text)
{
    platform::dialogs().failure(text);
}

void cancelPending(Dataset* dataset)
{
    // A null dataset, or one that is only browsing, has nothing to undo.
    if (!dataset || !dataset->isEditing())
        return;
    try {
        dataset->cancel();
    } catch (const std::exception&) {
        // The first failure is the one worth reporting.
    }
}

void rereadQuietly(Dataset* dataset)
{
    if (!dataset || !dataset->isOpen())
        return;
    try {
        // Pending edits are abandoned before the rows are read again.
        cancelPending(dataset);
        dataset->requery();
    } catch (const std::exception&) {
        // Rereading after a failure is a courtesy; the failure is what is reported.
    }
}

}  // namespace detail

int GetFieldNo(const Dataset* dataset, const QString& fieldName)
{
    // A closed dataset counts as having no such field, so callers get the same -1 as for an
    // unknown name.
    if (!dataset || !dataset->isOpen() || fieldName.isEmpty())
        return -1;
    return dataset->fieldIndex(fieldName);
}

bool SetFieldProperty(Dataset* dataset, const QString& fieldName, const QString& displayLabel,
                      int displayWidth, bool visible, bool readOnly)
{
    // A null dataset is treated like an unknown field.
    const int index = dataset ? dataset->fieldIndex(fieldName) : -1;
    if (index < 0)
        return false;
    platform::Field& field = dataset->field(index);
    if (!displayLabel.isEmpty())
        field.displayLabel = displayLabel;
    // -1 is the only value that leaves the width alone; 0 is applied as given.
    if (displayWidth != -1)
        field.displayWidth = displayWidth;
    // Unlike the label and width, visible and readOnly are always written.
    field.visible = visible;
    field.readOnly = readOnly;
    return true;
}

QVariant GetFieldValue(const Dataset* dataset, const QString& fieldName, const QVariant& defaultValue)
{
    // Starting from the default means every early return and the catch branch hand back the
    // default.
    QVariant result = defaultValue;
    try {
        if (fieldName.isEmpty() || !dataset || !dataset->hasCurrent())
            return result;
        const int index = dataset->fieldIndex(fieldName);
        if (index < 0)
            return result;
        result = dataset->value(index);
        // A field holds a value or Null; an unassigned value of a new record counts as Null.
        if (platform::var::isNullOrEmpty(result))
            result = defaultValue;
    } catch (const std::exception& e) {
        detail::showErrorMessage(QStringLiteral("[GetFieldValue]取值出错！\r") + ErrorText(e));
    }
    return result;
}

bool SetFieldValue(Dataset* dataset, const QString& fieldName, const QVariant& value, bool allowEdit)
{
    try {
        if (!dataset || !dataset->hasCurrent())
            return false;
        const int index = dataset->fieldIndex(fieldName);
        if (index < 0)
            return false;
        if (!dataset->isEditing()) {
            // A browsed record with allowEdit false is left untouched, and the call gives false.
            if (!allowEdit)
                return false;
            dataset->edit();
        }
        // Null, Empty and "" all count as empty text here.
        const bool emptyText = platform::var::isNullOrEmpty(value)
            || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
        // Only memo fields are given "\r\n"; a string field receives the value exactly as passed.
        if (dataset->field(index).kind == FieldKind::Memo && emptyText) {
            // A memo is never left blank: it holds one empty line.
            dataset->setValue(index, QStringLiteral("\r\n"));
        } else {
            dataset->setValue(index, value);
        }
        return true;
    } catch (const std::exception& e) {
        detail::showErrorMessage(QStringLiteral("[SetFieldValue]写字段值出错了！\r") + ErrorText(e));
        return false;
    }
}

QVariant GetDefaultFieldValue(const platform::Field& field)
{
    try {
        // Later rules win where a kind matches several, as date-only below.
        QVariant result = platform::var::null();
        const FieldKind kind = field.kind;
        if (kind == FieldKind::String)
            result = QString(QLatin1String(""));
        if (platform::isDateKind(kind))
            result = QDateTime::currentDateTime();
        if (kind == FieldKind::Memo)
            result = QString(QLatin1String(""));
        if (kind == FieldKind::Integer || kind == FieldKind::AutoInc)
            result = 0;
        if (kind == FieldKind::Float || kind == FieldKind::Currency)
            result = 0.0;
        if (kind == FieldKind::Boolean)
            result = false;
        if (kind == FieldKind::Date)
            result = -700000;  // the suite's "no date"
        return result;
    } catch (const std::exception& e) {
        // The cause is kept after the tag, so a data-layer text still reaches the handler.
        throw KtError(QStringLiteral("[GetDefaultFieldValue]取字段默认值出错！\r") + ErrorText(e));
    }
}

bool ClearRecord(Dataset* dataset, const QStringList& skipNames, const QString& textDefault,
                 int numberDefault, bool boolDefault, const QDateTime& dateDefault,
                 bool skipAutoInc, bool skipReadOnly)
{
    if (!dataset || !dataset->hasCurrent())
        return false;
    QStringList skipped;
    // Names are upper-cased once, so "sName" in skipNames skips a field called "SNAME".
    for (const QString& name : skipNames)
        skipped << name.toUpper();
    // The record enters edit state before any value is written; ClearRecord lets an error from
    // edit() pass through.
    if (!dataset->isEditing())
        dataset->edit();

    // An empty text is stored as "", never as SQL NULL.
    const QString text = textDefault.isNull() ? QString(QLatin1String("")) : textDefault;
    // The moment is taken once, so every date field of the record gets the same value.
    const QDateTime moment = dateDefault.isValid() ? dateDefault : QDateTime::currentDateTime();
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        const platform::Field& field = dataset->field(i);
        // A skipped name wins over the kind: the field keeps its value whatever its kind.
        if (skipped.contains(field.name.toUpper()))
            continue;
        if (skipAutoInc && field.isAutoIncrement())
            continue;
        if (skipReadOnly && field.readOnly)
            continue;
        switch (field.kind) {
        case FieldKind::String:
            dataset->setValue(i, text);
            break;
        case FieldKind::Memo:
            dataset->setValue(i, QString(QLatin1String("")));
            break;
        // Float and currency fields also receive the integer numberDefault.
        case FieldKind::Integer:
        case FieldKind::AutoInc:
        case FieldKind::Float:
        case FieldKind::Currency:
            dataset->setValue(i, numberDefault);
            break;
        case FieldKind::Boolean:
            dataset->setValue(i, boolDefault);
            break;
        case FieldKind::DateTime:
            dataset->setValue(i, moment);
            break;
        case FieldKind::Date:
            // Date fields keep only the day, and Time fields only the time of day, from the same
            // moment.
            dataset->setValue(i, moment.date());
            break;
        case FieldKind::Time:
            dataset->setValue(i, moment.time());
            break;
        // Blobs and unknown kinds keep their current contents.
        case FieldKind::Blob:
        case FieldKind::Unknown:
            break;
        }
    }
    return true;
}

bool OpenQuery(Dataset* query, const QString& sql)
{
    try {
        if (!query)
            throw KtError(QStringLiteral("没有给出查询"));
        // The same statement, even with different case or surrounding blanks, keeps the query and
        // is only reread. A different statement closes the query first, so the open below runs the
        // new SQL.
        if (query->sql().trimmed().compare(sql.trimmed(), Qt::CaseInsensitive) != 0) {
            query->close();
            query->setSql(sql);
        }
        if (query->isOpen())
            query->requery();
        else
            query->open();
        return true;
    } catch (const std::exception& e) {
        // The SQL follows the cause after two "\r", so the message shows which statement failed.
        throw KtError(QStringLiteral("[OpenQuery]打开连接出错！\r") + ErrorText(e)
                      + QStringLiteral("\r\r") + sql);
    }
}

QVariant GetSQLResult(Dataset* query, const QString& sql, const QString& fieldName)
{
    QVariant result = platform::var::null();
    // A blank statement gives Null without touching the query.
    if (sql.trimmed().isEmpty())
        return result;
    try {
        // A KtError from OpenQuery is caught below and wrapped again, so its tag ends up nested
        // inside the GetSQLResult text.
        OpenQuery(query, sql);
        // An empty result set gives Null.
        if (query->isEmpty())
            return result;
        query->first();
        if (fieldName.isEmpty()) {
            result = query->value(0);
        } else if (const int index = query->fieldIndex(fieldName); index >= 0) {
            result = query->value(index);
        }
        return result;
    } catch (const std::exception& e) {
        throw KtError(QStringLiteral("[GetSQLResult(1)]获取指令结果出错！\r") + sql
                      + QStringLiteral("\r") + ErrorText(e));
    }
}

QVariant GetSQLResultDef(Dataset* query, const QString& sql, const QString& fieldName,
                         const QVariant& defaultValue)
{
    try {
        const QVariant result = GetSQLResult(query, sql, fieldName);
        // Both Null and Empty results become the default.
        return platform::var::isNullOrEmpty(result) ? defaultValue : result;
    } catch (const std::exception&) {
        return defaultValue;  // the default stands for a statement that fails
    }
}

bool VarInList(const QVariant& value, const QVariantList& list)
{
    // The search stops at the first equal element; an empty list gives false.
    for (const QVariant& element : list) {
        if (platform::var::equals(value, element))
            return true;
    }
    return false;
}

QVariant IfNullDef(const QVariant& value, const QVariant& defaultValue)
{
    // An Empty value is returned as it is; only Null is replaced.
    return platform::var::isNull(value) ? defaultValue : value;
}

}  // namespace framework
