#pragma once
// The suite's date editor: a QDateTimeEdit with an empty state and the
// typing rules every date editor shares (the data-aware DbDateEdit and the
// optional dates of query conditions derive from it).
//
// Range and empty state: dates run from 1900-01-01 to 2099-12-31. The day
// before the first one is the "empty" mark and shows as blank. Delete,
// or Backspace over the whole text, empties the editor (Backspace within a
// section mends a slip while typing); typing a digit or stepping (Up, Down,
// wheel) in an empty editor starts from today.
//
// Typing: digits, and the separators "-", "/" and "." (":" and a space
// before a time; full-width ones are read as ASCII), fill the sections from the one selected: year, month, day
// (then the time, when the display format holds one). Focus coming in by
// keyboard (Tab or Shift+Tab) selects the year, so "2025-07-20",
// "2025/07/20", "2025.07.20" and "20250720" all give 2025-07-20. A section
// that is full moves on by itself; a separator typed right after that is
// taken as already passed (it does not skip a second section). A separator
// after a shorter section ("2025-7-5") moves on. A click selects the section
// under the pointer, so digits typed next replace that section; when they do
// not fit there (a whole date typed after a click onto the day) the typing
// is read again from the year.
//
// Letters and other signs are not taken.
//
// Refusal: what cannot be a date in the range - an impossible day such as
// 2026-02-30, 2025-02-29 or 2026-04-31 (never read as the month's last
// day), a year outside 1900-2099, a date left half typed - is not taken.
// The editor goes back at once to the date it held before the typing began
// (never to some other date), and when the user leaves the editor (Enter,
// Tab, a click elsewhere) a message names the typed text. Closing the
// window keeps the date held before the typing, without a message.
//
// Tab and Shift+Tab always leave the editor for the next or previous
// control (Qt's editor would walk through its sections, and stays put when
// empty); sections are reached by typing, by a click or with Left/Right.
#include <QDateTimeEdit>

namespace platform {

class DateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2099, 12, 31); }

    bool isEmpty() const;
    /// Shows blank; dateTime() is then the empty mark.
    void setEmpty();

    void stepBy(int steps) override;

protected:
    /// A stretch of typing begins; the editor still shows the value before it.
    virtual void typingBegins() {}
    /// The typing could not be taken: the value it began with is shown again
    /// (while it is put back, isPuttingBack() is true).
    virtual void typingRefused() {}
    bool isPuttingBack() const { return m_puttingBack; }

    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One stretch of typed digits and separators.
    struct Typing {
        bool active = false;
        QDateTime before;       // the value when the typing began
        int firstSection = 0;   // the section it began in
        QString text;           // what was typed (ASCII)
        bool refused = false;   // could not be taken; the rest is ignored
        bool movedOn = false;   // the last digit filled its section and moved on
        int digitsSection = -1; // the section the digits below were typed into
        QString digits;         // the digits typed into it so far
    };

    void type(QChar c);
    /// Hands one typed character to Qt's section editing; false when it was not taken.
    bool feed(QChar c);
    bool feedAll();
    void refuse();
    /// Shows the value held before the typing again (see typingRefused).
    void putBack(const QDateTime& before);
    /// Ends the typing; when it could not be taken, puts the former value
    /// back and, with report set, tells the user.
    void finishTyping(bool report);
    void startFromToday();
    void selectFirstSection();
    QString separatorAfter(int sectionIndex) const;

    Typing m_typing;
    bool m_puttingBack = false;
};

}  // namespace platform
