/*
 * Starts the editor empty with a calendar pop-up and reads a shown date as its midnight.
 */
#include "OptionalDateEdit.h"

namespace statfold {

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : platform::DateEdit(parent)
{
    setCalendarPopup(true);
    setNoDate();
}

QDateTime OptionalDateEdit::dateTimeOrNone() const
{
    return hasDate() ? QDateTime(date(), QTime(0, 0)) : QDateTime();
}

}  // namespace statfold
