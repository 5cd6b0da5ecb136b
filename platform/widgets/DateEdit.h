#pragma once
// The suite's date editor: a QDateTimeEdit with an empty state and the
// typing rules every date editor shares (the data-aware DbDateEdit and the
// optional dates of query conditions derive from it).
//
// Range and empty state: dates run from 1900-01-01 to 2099-12-31. The day
// before the first one is the "empty" mark and shows as blank. Delete, or
// Backspace until nothing is left, empties the editor; stepping (Up, Down,
// wheel) in an empty editor starts from today.
//
// Typing: what the clerk types is edited as plain text, as in any text box,
// and read by the one date rule (DateText: 2025-07-20, 2025/7/20,
// 2025.7.20, 20250720, full-width forms; a time after a space where the
// editor shows one). Typing replaces the whole date when it begins with the
// date selected (as after Tab, Shift+Tab or Ctrl+A), with the cursor at
// either end (Home, End) or in an empty editor; it replaces a selected part
// (a click selects the part under the pointer: "15" typed onto the day
// gives that day), and Backspace deletes from the date shown ("2024-03-0"
// and "5" gives 2024-03-05). A whole date typed onto a selected part is
// taken as that date. While the text reads as a date the editor holds it,
// so a command run from the keyboard meanwhile sees what is typed. A date
// typed without a time into an editor that shows one keeps the time it
// held. Esc while typing shows the date held before again.
//
// Letters and other signs are not taken.
//
// Refusal: text that is no date, a day the month lacks (2026-02-30,
// 2025-02-29), a year outside 1900-2099, and a date after today in an
// editor of a birth date (setNotAfterToday) are not taken. When the clerk
// leaves the editor (Enter, Tab, a click elsewhere) a message names the
// text and its reason; the editor keeps the date held before the typing
// and the focus, its text selected for typing again. Closing the window
// keeps the date held before the typing, without a message.
//
// Tab and Shift+Tab leave the editor for the next or previous control (Qt's
// editor would walk through its sections); sections are reached by a click
// or with Left/Right.
#include "DateText.h"

#include <QDateTimeEdit>

#include <functional>

namespace platform {

class DateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    static QDate firstDate() { return datetext::firstDate(); }
    static QDate lastDate() { return datetext::lastDate(); }

    bool isEmpty() const;
    /// Shows blank; dateTime() is then the empty mark.
    void setEmpty();

    /// A birth date: a date after today is refused; today comes from the
    /// program's clock (the system date when none is given).
    void setNotAfterToday(std::function<QDate()> today = {});

    /// Ends a typing still open: true when there was none or it was taken;
    /// otherwise the former date is shown again, the message given and the
    /// text selected, and false returned.
    bool commitTyping();

    void stepBy(int steps) override;

protected:
    /// A stretch of typing begins; the editor still shows the value before it.
    virtual void typingBegins() {}
    /// The typing could not be taken: the value it began with is shown again
    /// (while it is put back, isPuttingBack() is true).
    virtual void typingRefused() {}
    bool isPuttingBack() const { return m_puttingBack; }
    bool isTyping() const { return m_typing.active; }
    /// Ends a typing still open, without a message: what reads as a date
    /// (with keepWhatReads) is kept, anything else put back. Returns the
    /// message for a refused text, empty when none was refused.
    QString endTyping(bool keepWhatReads);

    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kNotYet = -2;     // nothing typed yet in the stretch
    static constexpr int kNotOneRun = -1;  // the characters typed are not one run

    /// One stretch of typing: the text shown while it lasts.
    struct Typing {
        bool active = false;
        QDateTime before;        // the value when the typing began
        QString text;            // the text being typed, as shown (ASCII)
        int cursor = 0;          // where the next character goes
        int selectionStart = 0;  // the part selected when the typing began
        int selectionLength = 0;
        int typedFrom = kNotYet;  // where the characters typed in one run begin
        int typedLength = 0;
    };
    /// What the typing reads as, and the text it was read from.
    struct TypedDate {
        datetext::Reading reading;
        QString text;
    };

    datetext::Rule rule() const;
    TypedDate readTyping() const;
    /// The value held for a date read; a date alone keeps the time held before.
    static QDateTime valueOf(const datetext::Reading& reading, const QDateTime& before);

    void begin();
    void takeSelection();
    void insert(const QString& text);
    void backspace();
    void deleteForward();
    void moveCursor(int position);
    /// Holds the date the text reads as (or the former value) and shows the text.
    void typingChanged();
    void showTyping();
    /// Gives the message of a refusal; the focus stays with its text selected.
    void refuse(const QString& message);
    void putBack(const QDateTime& before);
    void startFromToday();

    Typing m_typing;
    bool m_puttingBack = false;
    std::function<QDate()> m_today;  // set for a birth date
};

}  // namespace platform
