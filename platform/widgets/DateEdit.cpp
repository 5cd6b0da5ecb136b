/*
 * Turns a QDateTimeEdit into a date editor with a blank state and its own typing. Key presses,
 * pastes and input-method commits are collected in a Typing record (text, cursor, selection and
 * the run just typed) instead of going through Qt's section editing. After each change the text is
 * read with datetext::read, and while it reads as a date the editor holds that value. Tab, Enter,
 * a click or a focus change end the typing through endTyping, which keeps what reads or puts the
 * former value back and returns the refusal message that commitTyping shows. Subclasses hear of
 * this through typingBegins and typingRefused.
 */
#include "DateEdit.h"

#include "DialogService.h"
#include "EditorCaption.h"
#include "EnterKeyFocus.h"
#include "NarrowText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <utility>

namespace platform {

namespace {

// The editor's minimum stands for "empty": the special value text (blank)
// is shown whenever the value equals the minimum.
const QDateTime kEmptyMark(QDate(1899, 12, 31), QTime(0, 0));

// Digits and the date and time separators; the space separates a date from a time.
bool isTypedChar(QChar c)
{
    return c.isDigit() || c == u'-' || c == u'/' || c == u'.' || c == u':' || c == u' ';
}

/// The text of a key press or a paste when every character of it belongs in a date.
bool isTypedText(const QString& text)
{
    // Empty text counts as not typed, so keys without text, such as arrows or F-keys, fall through
    // to the key switch.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isTypedChar(c))
            return false;
    }
    return true;
}

// focusOutEvent uses this to drop a refused text without a warning.
bool closesQuietly(Qt::FocusReason reason)
{
    // The window closes or loses the screen (to a message box among others).
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The range starts at the empty mark, so that mark is the minimum and shows the special value
    // text. The last date runs to the end of its day, so a time on it stays inside the range.
    setDateTimeRange(kEmptyMark, QDateTime(lastDate(), QTime(23, 59, 59, 999)));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(kEmptyMark);
    // The filter sees the line edit's mouse presses and releases before the line edit handles them
    // (see eventFilter).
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

datetext::Rule DateEdit::rule() const
{
    datetext::Rule rule;
    // The default "yyyy-MM-dd" has no 'h', so withTime is false; a format such as "yyyy-MM-dd
    // HH:mm" lets a time follow the date.
    rule.withTime = displayFormat().contains(u'h', Qt::CaseInsensitive);
    // Without setNotAfterToday, rule.today stays invalid and no after-today bound applies.
    if (m_today)
        rule.today = m_today();
    return rule;
}

void DateEdit::setNotAfterToday(std::function<QDate()> today)
{
    // An empty function falls back to the system date, so a call with no argument still turns the
    // bound on.
    m_today = today ? std::move(today) : [] { return QDate::currentDate(); };
}

QAbstractSpinBox::StepEnabled DateEdit::stepEnabled() const
{
    // Both directions are offered at the empty mark, which is the minimum, so either key reaches
    // stepBy, and stepBy starts from today.
    if (isEmpty() && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateTimeEdit::stepEnabled();
}

void DateEdit::stepBy(int steps)
{
    // An open typing is committed first; if it is refused, the step is dropped and the refused
    // text stays selected.
    if (!commitTyping())
        return;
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
    // Full-width digits and separators become ASCII before they are checked.
    const QString text = narrowNumberText(event->text());
    // Shift is not counted, because ':' needs it.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && isTypedText(text)) {
        insert(text);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // The whole clipboard text is taken or none of it; the paste is consumed either way, so
        // the base class never pastes.
        const QString pasted = narrowNumberText(QGuiApplication::clipboard()->text()).trimmed();
        if (isTypedText(pasted))
            insert(pasted);
        event->accept();
        return;
    }
    // Other printable characters are swallowed rather than handed to Qt's section editing.
    if (plain && !text.isEmpty() && text.at(0).isPrint()) {
        event->accept();  // letters and signs are no part of a date
        return;
    }
    // Read before the switch, because commitTyping and endTyping reset m_typing.
    const bool typing = m_typing.active;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        QDateTimeEdit::keyPressEvent(event);  // a modifier alone ends no typing (":" wants Shift)
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Focus moves only when the typing was taken. QWidget's version skips QDateTimeEdit's
        // section walk; Backtab, or Tab with Shift, moves back.
        if (commitTyping())
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An accepted Enter falls through to the base class after the switch; by then the typing
        // is closed, so the check at the end passes.
        if (!commitTyping()) {
            EnterKeyFocus::holdFocusAfterRefusal(this);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Esc with no typing open goes to the base class.
        if (typing) {
            endTyping(false);  // the date held before the typing
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
        // Outside a typing, Backspace on a blank editor does nothing; otherwise it opens a typing
        // from the shown text.
        backspace();
        event->accept();
        return;
    case Qt::Key_Delete:
        // Outside a typing, Delete empties the editor at once.
        if (typing)
            deleteForward();
        else
            setEmpty();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The editor's own cursor moves only during a typing and without modifiers; otherwise the
        // base class handles the key after the typing is committed below.
        if (typing && plain) {
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            if (event->key() == Qt::Key_Home)
                moveCursor(0);
            else if (event->key() == Qt::Key_End)
                moveCursor(int(m_typing.text.size()));
            else
                moveCursor(m_typing.cursor + step);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Any other key first ends an open typing; if it is refused, the key is consumed.
    if (typing && !commitTyping()) {
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DateEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method commits is typed like keys; full-width digits and
    // separators are read as ASCII.
    const QString committed = narrowNumberText(event->commitString());
    // While a composition is in progress (non-empty preedit), the base class handles the event.
    if (!isReadOnly() && event->preeditString().isEmpty() && !committed.isEmpty()) {
        if (isTypedText(committed))
            insert(committed);
        event->accept();
        return;
    }
    QDateTimeEdit::inputMethodEvent(event);
}

// --- the text typed ---------------------------------------------------------

void DateEdit::begin()
{
    QLineEdit* edit = lineEdit();
    // Called before m_typing is reset, while the editor still shows the former value.
    typingBegins();
    m_typing = Typing{};
    m_typing.active = true;
    m_typing.before = dateTime();
    // A blank editor starts from empty text at cursor 0, not from its shown blank.
    if (isEmpty())
        return;  // nothing shown to edit
    m_typing.text = edit->text();
    m_typing.cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        m_typing.selectionStart = edit->selectionStart();
        m_typing.selectionLength = int(edit->selectedText().size());
    }
}

// Removes the part selected when the typing began and puts the cursor at its start;
// selectionLength is cleared, so this removes it only once.
void DateEdit::takeSelection()
{
    if (m_typing.selectionLength > 0) {
        m_typing.text.remove(m_typing.selectionStart, m_typing.selectionLength);
        m_typing.cursor = m_typing.selectionStart;
        m_typing.selectionLength = 0;
    }
}

void DateEdit::insert(const QString& text)
{
    if (!m_typing.active) {
        const QLineEdit* edit = lineEdit();
        const int cursor = edit->cursorPosition();
        // A date typed at either end of the one shown, or over all of it,
        // is a new date, never glued to the old one.
        const bool wholeDate =
            !edit->hasSelectedText() ? cursor == 0 || cursor == edit->text().size() : edit->selectedText() == edit->text();
        begin();
        if (wholeDate) {
            m_typing.text.clear();
            m_typing.cursor = 0;
            m_typing.selectionLength = 0;
        }
    }
    takeSelection();
    // The run is the text typed in one piece. The first insert records where it starts, and an
    // insert anywhere but its end breaks it. With the day of "2024-03-05" selected, typing
    // "2025-07-20" gives the text "2024-03-2025-07-20" with run 8..18, which readTyping reads
    // alone.
    if (m_typing.typedFrom == kNotYet)
        m_typing.typedFrom = m_typing.cursor;
    else if (m_typing.typedFrom >= 0 && m_typing.cursor != m_typing.typedFrom + m_typing.typedLength)
        m_typing.typedFrom = kNotOneRun;
    m_typing.text.insert(m_typing.cursor, text);
    m_typing.cursor += int(text.size());
    // The run grows only while it is intact.
    if (m_typing.typedFrom >= 0)
        m_typing.typedLength += int(text.size());
    typingChanged();
}

void DateEdit::backspace()
{
    if (!m_typing.active) {
        if (isEmpty())
            return;
        begin();
    }
    // Removing a selection breaks the run.
    if (m_typing.selectionLength > 0) {
        takeSelection();
        m_typing.typedFrom = kNotOneRun;
    } else if (m_typing.cursor > 0) {
        --m_typing.cursor;
        m_typing.text.remove(m_typing.cursor, 1);
        // Deleting the last character of the run shortens it; deleting anywhere else breaks it.
        // Before anything is typed, typedFrom is kNotYet and is left as it is.
        if (m_typing.typedFrom >= 0 && m_typing.typedLength > 0 &&
            m_typing.cursor == m_typing.typedFrom + m_typing.typedLength - 1)
            --m_typing.typedLength;
        else if (m_typing.typedFrom >= 0)
            m_typing.typedFrom = kNotOneRun;
    }
    typingChanged();
}

void DateEdit::deleteForward()
{
    // Reached only while typing; the run breaks even when nothing was removed.
    if (m_typing.selectionLength > 0)
        takeSelection();
    else if (m_typing.cursor < m_typing.text.size())
        m_typing.text.remove(m_typing.cursor, 1);
    if (m_typing.typedFrom >= 0)
        m_typing.typedFrom = kNotOneRun;
    typingChanged();
}

void DateEdit::moveCursor(int position)
{
    m_typing.selectionLength = 0;
    // Keeps the cursor within the text; any selection is dropped.
    m_typing.cursor = std::clamp(position, 0, int(m_typing.text.size()));
    showTyping();
}

DateEdit::TypedDate DateEdit::readTyping() const
{
    const datetext::Reading whole = datetext::read(m_typing.text, rule());
    // The whole text wins when it reads, or when there is no intact run, or the run is the whole
    // text.
    if (whole.ok() || m_typing.typedFrom < 0 || m_typing.typedLength == m_typing.text.size())
        return {whole, m_typing.text};
    // A whole date typed onto a selected part of the one shown.
    const QString typed = m_typing.text.mid(m_typing.typedFrom, m_typing.typedLength);
    const datetext::Reading alone = datetext::read(typed, rule());
    // The run alone is used when it reads, or when it fails for a reason other than being
    // unreadable ("2025-02-30" typed onto the day gives NoSuchDay for that text), so the message
    // names what was typed.
    if (alone.ok() || alone.fault != datetext::Fault::Unreadable)
        return {alone, typed};
    return {whole, m_typing.text};
}

QDateTime DateEdit::valueOf(const datetext::Reading& reading, const QDateTime& before)
{
    if (reading.time.isValid())
        return QDateTime(reading.date, reading.time);
    // A date alone keeps the time of day held before.
    return QDateTime(reading.date, before == kEmptyMark ? QTime(0, 0) : before.time());
}

void DateEdit::typingChanged()
{
    QDateTime held = m_typing.before;
    // Text cleared to blank holds the empty mark while the typing goes on.
    if (m_typing.text.trimmed().isEmpty()) {
        held = kEmptyMark;
    } else if (const TypedDate typed = readTyping(); typed.reading.ok()) {
        held = valueOf(typed.reading, m_typing.before);
    }
    // A return to the former value goes through putBack, so subclasses get typingRefused and
    // isPuttingBack; other changes are a plain setDateTime. showTyping then writes the typed text
    // back over what the value change shows.
    if (held == m_typing.before && dateTime() != held)
        putBack(held);
    else if (dateTime() != held)
        setDateTime(held);
    showTyping();
}

void DateEdit::showTyping()
{
    QLineEdit* edit = lineEdit();
    // With signals blocked, the spin box's own text handling does not react to the typed text.
    const QSignalBlocker blocker(edit);  // the text is ours until the typing ends
    edit->setText(m_typing.text);
    edit->setCursorPosition(m_typing.cursor);
}

QString DateEdit::endTyping(bool keepWhatReads)
{
    if (!m_typing.active)
        return QString();
    const TypedDate typed = readTyping();
    // m_typing is cleared before the value is set, so handlers that run during it see no typing
    // open.
    const Typing typing = std::exchange(m_typing, Typing{});
    if (keepWhatReads && typing.text.trimmed().isEmpty()) {
        setEmpty();
        return QString();
    }
    if (keepWhatReads && typed.reading.ok()) {
        setDateTime(valueOf(typed.reading, typing.before));
        return QString();
    }
    // Reached for refused text, and always when keepWhatReads is false; only with keepWhatReads is
    // a message returned.
    putBack(typing.before);
    return keepWhatReads ? datetext::refusal(typed.text, typed.reading, editorCaption(this, QString())) : QString();
}

bool DateEdit::commitTyping()
{
    const QString refused = endTyping(true);
    if (refused.isEmpty())
        return true;
    refuse(refused);
    return false;
}

void DateEdit::refuse(const QString& message)
{
    dialogs().warning(message);
    // Focus comes back so the refused text, selected below, can be typed over as a whole date.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    lineEdit()->selectAll();
}

void DateEdit::putBack(const QDateTime& before)
{
    // The flag is set only around the value change; typingRefused runs after it is cleared.
    m_puttingBack = true;
    setDateTime(before);
    m_puttingBack = false;
    typingRefused();
}

// --- focus ------------------------------------------------------------------

void DateEdit::focusInEvent(QFocusEvent* event)
{
    // A typing left open is closed here; any message it returns is dropped.
    endTyping(true);
    QDateTimeEdit::focusInEvent(event);
    // By keyboard the whole date is selected, ready to be typed over.
    if (event->reason() != Qt::MouseFocusReason && !isEmpty() && !isReadOnly())
        lineEdit()->selectAll();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // What reads as a date is kept whichever way the editor is left; closing
    // the window drops what does not, without a message.
    const QString refused = endTyping(true);
    // The typing is ended before the base class handles the focus loss.
    QDateTimeEdit::focusOutEvent(event);
    // Closing the window, or a popup taking focus, keeps the former value without a warning.
    if (!refused.isEmpty() && !closesQuietly(event->reason()))
        refuse(refused);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // QWidget's version moves between widgets instead of QDateTimeEdit's sections.
    return QWidget::focusNextPrevChild(next);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A press during a typing commits it first; if that is refused, the press is eaten so the
    // cursor does not move off the selection.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && m_typing.active && !commitTyping())
        return true;  // the refused text stays selected for typing again
    // After the text field has placed its cursor (a drag that selected text is left alone).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !isReadOnly()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && !isEmpty()) {
        // A plain click selects the section under the cursor, so typed digits replace just that
        // part.
        setSelectedSection(currentSection());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

}  // namespace platform
