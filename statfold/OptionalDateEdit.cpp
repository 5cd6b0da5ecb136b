#include "OptionalDateEdit.h"

#include <QKeyEvent>

namespace statfold {

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    setNoDate();
}

QDateTime OptionalDateEdit::dateTimeOrNone() const
{
    return hasDate() ? QDateTime(date(), QTime(0, 0)) : QDateTime();
}

void OptionalDateEdit::setNoDate()
{
    setDate(minimumDate());
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event)
{
    // Delete empties the editor; from empty, typing starts at today.
    if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && !hasDate())) {
        setNoDate();
        return;
    }
    if (!hasDate() && !event->text().isEmpty())
        setDate(QDate::currentDate());
    QDateEdit::keyPressEvent(event);
}

}  // namespace statfold
