#include "DbDateEdit.h"

#include "Variants.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>

namespace platform {

namespace {
// The editor's minimum stands for "empty": the special value text (blank)
// is shown whenever the value equals the minimum.
const QDateTime kEmptyMark(QDate(1752, 9, 14), QTime(0, 0));
}  // namespace

DbDateEdit::DbDateEdit(QWidget* parent) : QDateTimeEdit(parent), m_link(new FieldLink(this))
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDateTime(kEmptyMark);
    setSpecialValueText(QStringLiteral(" "));
    connect(m_link, &FieldLink::refreshNeeded, this, &DbDateEdit::showValue);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DbDateEdit::userChanged);
    lineEdit()->installEventFilter(this);
    showValue();
}

bool DbDateEdit::isEmpty() const
{
    return dateTime() == kEmptyMark;
}

void DbDateEdit::setEmpty()
{
    setDateTime(kEmptyMark);
}

void DbDateEdit::showValue()
{
    const QVariant value = m_link->value();
    const QDateTime shown = var::isNullOrEmpty(value) ? kEmptyMark : value.toDateTime();
    if (dateTime() != shown) {
        m_showing = true;
        setDateTime(shown.isValid() ? shown : kEmptyMark);
        m_showing = false;
    }
    setReadOnly(!m_link->canModify());
}

void DbDateEdit::userChanged(const QDateTime& value)
{
    const Field* field = m_link->field();
    if (m_showing || !field)
        return;
    if (value == kEmptyMark) {
        m_link->write(var::null());
        return;
    }
    QDateTime written = value;
    if (!m_timeKept)
        written.setTime(QTime(0, 0));
    if (field->kind == FieldKind::Date)
        m_link->write(written.date());
    else
        m_link->write(written);
}

void DbDateEdit::startFromToday()
{
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void DbDateEdit::stepBy(int steps)
{
    if (isEmpty() && !isReadOnly()) {
        startFromToday();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

bool DbDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // After the text field has placed its cursor (a drag that selected text is left alone).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !isReadOnly()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && !isEmpty()) {
        setSelectedSection(currentSection());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void DbDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && (isEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
        setEmpty();
        event->accept();
        return;
    }
    if (isEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit())
        startFromToday();
    QDateTimeEdit::keyPressEvent(event);
}

}  // namespace platform
