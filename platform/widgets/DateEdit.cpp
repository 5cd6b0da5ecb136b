#include "DateEdit.h"

#include "DialogService.h"
#include "NarrowText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace platform {

namespace {

// The editor's minimum stands for "empty": the special value text (blank)
// is shown whenever the value equals the minimum.
const QDateTime kEmptyMark(QDate(1899, 12, 31), QTime(0, 0));

bool isSeparator(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.' || c == u':' || c == u' ';
}

bool isTypedChar(const QString& text)
{
    return text.size() == 1 && (text.at(0).isDigit() || isSeparator(text.at(0)));
}

int keyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    return c.unicode();  // Qt's key codes of the Latin-1 signs are their character codes
}

bool isFormatLetter(QChar c)
{
    return QStringLiteral("yMdhHmszaApt").contains(c);
}

QString refusedMessage(const QString& text)
{
    return QStringLiteral("“%1”不是有效的日期，请输入%2至%3之间的日期。")
        .arg(text, DateEdit::firstDate().toString(Qt::ISODate), DateEdit::lastDate().toString(Qt::ISODate));
}

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDateTimeRange(kEmptyMark, QDateTime(lastDate(), QTime(23, 59, 59, 999)));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(kEmptyMark);
    lineEdit()->installEventFilter(this);
}

bool DateEdit::isEmpty() const
{
    return dateTime() == kEmptyMark;
}

void DateEdit::setEmpty()
{
    setDateTime(kEmptyMark);
}

void DateEdit::startFromToday()
{
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void DateEdit::selectFirstSection()
{
    setSelectedSection(sectionAt(0));
}

QString DateEdit::separatorAfter(int sectionIndex) const
{
    // The text between the sections of the display format, e.g. "-" in "yyyy-MM-dd".
    const QString format = displayFormat();
    int section = -1;
    QString separator;
    for (int i = 0; i < format.size(); ++i) {
        if (!isFormatLetter(format.at(i))) {
            separator += format.at(i);
            continue;
        }
        if (i > 0 && format.at(i) == format.at(i - 1))
            continue;
        if (section == sectionIndex)
            return separator;
        ++section;
        separator.clear();
    }
    return QString();
}

QAbstractSpinBox::StepEnabled DateEdit::stepEnabled() const
{
    if (isEmpty() && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateTimeEdit::stepEnabled();
}

void DateEdit::stepBy(int steps)
{
    finishTyping(false);
    if (isEmpty() && !isReadOnly()) {
        startFromToday();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const QString text = narrowNumberText(event->text());
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && isTypedChar(text)) {
        type(text.at(0));
        event->accept();
        return;
    }
    if (plain && !text.isEmpty() && text.at(0).isPrint()) {
        event->accept();  // letters and signs are no part of a date
        return;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        finishTyping(true);
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishTyping(true);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        finishTyping(false);
        if (event->key() == Qt::Key_Delete || isEmpty() || lineEdit()->selectedText() == lineEdit()->text()) {
            setEmpty();
            event->accept();
            return;
        }
        break;
    default:
        finishTyping(false);
        break;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DateEdit::type(QChar c)
{
    if (!m_typing.active) {
        if (isEmpty() && isSeparator(c))
            return;  // nothing typed yet that a separator could end
        typingBegins();
        m_typing.active = true;
        m_typing.before = dateTime();
        if (isEmpty()) {
            startFromToday();
            selectFirstSection();
        }
        m_typing.firstSection = currentSectionIndex();
    }
    m_typing.text += c;
    if (m_typing.refused || feed(c))
        return;
    if (m_typing.firstSection != 0) {
        // It did not fit where it began (a whole date typed after a click
        // onto the day): read it again from the year.
        m_typing.firstSection = 0;
        m_typing.movedOn = false;
        m_typing.digitsSection = -1;
        setDateTime(m_typing.before);
        if (isEmpty())
            startFromToday();
        selectFirstSection();
        if (feedAll())
            return;
    }
    refuse();
}

bool DateEdit::feedAll()
{
    for (const QChar c : std::as_const(m_typing.text)) {
        if (!feed(c))
            return false;
    }
    return true;
}

bool DateEdit::feed(QChar c)
{
    const int section = currentSectionIndex();
    if (isSeparator(c)) {
        if (std::exchange(m_typing.movedOn, false))
            return true;  // the full section before it has moved on already
        const QString separator = separatorAfter(section);
        if (section + 1 >= sectionCount() || separator.isEmpty())
            return false;
        QKeyEvent key(QEvent::KeyPress, keyOf(separator.at(0)), Qt::NoModifier, separator.left(1));
        QDateTimeEdit::keyPressEvent(&key);
        return currentSectionIndex() != section;
    }
    if (section != m_typing.digitsSection) {
        m_typing.digitsSection = section;
        m_typing.digits.clear();
    }
    m_typing.digits += c;
    const QString textBefore = lineEdit()->text();
    const int cursorBefore = lineEdit()->cursorPosition();
    QKeyEvent key(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
    QDateTimeEdit::keyPressEvent(&key);
    m_typing.movedOn = currentSectionIndex() != section;
    const bool taken =
        m_typing.movedOn || lineEdit()->text() != textBefore || lineEdit()->cursorPosition() != cursorBefore;
    // Qt turns a day the month lacks (2025-02-29, 2026-04-31) into the
    // month's last day: the section then shows another number than typed.
    const bool keptAsTyped = sectionText(sectionAt(section)).toInt() == m_typing.digits.toInt();
    return taken && keptAsTyped && !isEmpty();  // a typed date at the empty mark lies outside the range
}

void DateEdit::refuse()
{
    m_typing.refused = true;
    putBack(m_typing.before);
    lineEdit()->selectAll();
}

void DateEdit::putBack(const QDateTime& before)
{
    m_puttingBack = true;
    setDateTime(before);
    m_puttingBack = false;
    typingRefused();
}

void DateEdit::finishTyping(bool report)
{
    const Typing typing = std::exchange(m_typing, Typing{});
    QString refused = typing.refused ? typing.text : QString();
    if (report && refused.isEmpty()) {
        // A date left half typed ("2025-0") is no date either.
        QString shown = lineEdit()->text();
        int position = lineEdit()->cursorPosition();
        if (validate(shown, position) != QValidator::Acceptable) {
            refused = typing.active ? typing.text : lineEdit()->text().trimmed();
            if (typing.active)
                putBack(typing.before);
        }
    }
    if (report && !refused.isEmpty())
        dialogs().warning(refusedMessage(refused));
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    m_typing = Typing{};
    QDateTimeEdit::focusInEvent(event);
    // Shift+Tab would select the last section: typing always begins at the year.
    if (event->reason() != Qt::MouseFocusReason && !isEmpty() && !isReadOnly())
        selectFirstSection();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The window closes or loses the screen: nothing is reported, and
        // what could not be taken has been put back already.
        finishTyping(false);
        break;
    default:
        finishTyping(true);
        break;
    }
    QDateTimeEdit::focusOutEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        finishTyping(false);
    // After the text field has placed its cursor (a drag that selected text is left alone).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !isReadOnly()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && !isEmpty()) {
        setSelectedSection(currentSection());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

}  // namespace platform
