#include "DbDateEdit.h"

#include "DbError.h"
#include "Variants.h"

#include <QLineEdit>

namespace platform {

DbDateEdit::DbDateEdit(QWidget* parent) : DateEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbDateEdit::showValue);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DbDateEdit::userChanged);
    m_link->setPostCheck([this] { checkBeforePost(); });
    showValue();
}

void DbDateEdit::showValue()
{
    const QVariant value = m_link->value();
    const QDateTime stored = var::isNullOrEmpty(value) ? QDateTime() : value.toDateTime();
    m_showing = true;
    if (stored.isValid())
        setDateTime(stored);
    else if (m_link->dataset())
        setEmpty();
    m_showing = false;
    const bool bound = m_link->dataset() || !m_link->fieldName().isEmpty();
    setReadOnly(bound && !m_link->canModify());
}

void DbDateEdit::userChanged(const QDateTime& value)
{
    const Field* field = m_link->field();
    if (m_showing || isPuttingBack() || !field)
        return;
    if (isEmpty()) {
        m_link->write(var::null());
        return;
    }
    const QVariant held = m_link->value();
    if (!m_timeKept && !var::isNullOrEmpty(held) && held.toDateTime().date() == value.date())
        return;  // the stored date shown again: its time stays as it is
    QDateTime written = value;
    if (!m_timeKept)
        written.setTime(QTime(0, 0));
    if (field->kind == FieldKind::Date)
        m_link->write(written.date());
    else
        m_link->write(written);
}

void DbDateEdit::checkBeforePost()
{
    // A save from the keyboard while a date is still being typed: what reads
    // as a date is in the record already; anything else stops the save.
    if (!isTyping())
        return;
    const QString refused = endTyping(true);
    if (refused.isEmpty())
        return;
    setFocus();
    lineEdit()->selectAll();
    throw DbError(refused);
}

void DbDateEdit::typingBegins()
{
    m_valueBeforeTyping = m_link->value();
}

void DbDateEdit::typingRefused()
{
    if (m_link->field() && m_link->value() != m_valueBeforeTyping)
        m_link->write(m_valueBeforeTyping);
}

}  // namespace platform
