/*
 * Reads and writes an editor widget's text by testing its type in a fixed order; DateTimeOfValue
 * turns stored text back into a moment for the date editors.
 */
#include "EditorText.h"

#include "DbDateEdit.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace carewick {

std::optional<QString> EditorText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    // An empty date editor shows a blank that is no date.
    if (const auto* date = qobject_cast<const platform::DbDateEdit*>(control))
        return date->isEmpty() ? QString() : date->text();
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(control))
        return date->text();
    // nullopt marks a widget that is not a known editor, unlike an empty string for an empty one.
    return std::nullopt;
}

void SetEditorText(QWidget* control, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
    } else if (auto* date = qobject_cast<platform::DbDateEdit*>(control)) {
        // Text that gives no valid moment empties the DbDateEdit, while a plain QDateTimeEdit in
        // the next branch keeps its old value.
        const QDateTime moment = DateTimeOfValue(text);
        if (moment.isValid())
            date->setDateTime(moment);
        else
            date->setEmpty();
    } else if (auto* plainDate = qobject_cast<QDateTimeEdit*>(control)) {
        if (const QDateTime moment = DateTimeOfValue(text); moment.isValid())
            plainDate->setDateTime(moment);
    } else if (control) {
        // Any other non-null widget gets the text through setProperty("text"); a null control
        // changes nothing.
        control->setProperty("text", text);
    }
}

QDateTime DateTimeOfValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Full date-times are tried first; text matching none of these formats, such as a bare
        // date, falls through to that date at midnight, and unreadable text gives an invalid
        // result because its date is invalid.
        for (const QString& format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss"),
                                      QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")})
            if (const QDateTime moment = QDateTime::fromString(text, format); moment.isValid())
                return moment;
        return QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    default:
        return QDateTime();
    }
}

}  // namespace carewick
