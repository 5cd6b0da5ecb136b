#pragma once
// One rule for a date a clerk types, used by every date editor, by bound
// line edits of date fields and by date cells of the grids: what text is a
// date, and why a text that is none is refused.
//
// Taken: year, month and day with one separator throughout - "-", "/" or
// "." (2025-07-20, 2025/7/20, 2025.7.5) - or the eight digits 20250720;
// a month or day of one digit or two; full-width digits and separators
// (what a Chinese input method types) read as their ASCII forms; spaces
// around the text are ignored. Where the editor keeps a time of day, a
// time may follow after a space ("2025-07-20 08:30", seconds optional).
//
// Refused, each with its own reason: text that is no date in those forms;
// a day the month lacks (2026-02-30, 2025-02-29, a 13th month); a year
// outside 1900-2099; a date after today where the editor asks for that (a
// birth date).
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::datetext {

QDate firstDate();  // 1900-01-01
QDate lastDate();   // 2099-12-31

struct Rule {
    bool withTime = false;  // a time of day may follow the date
    QDate today;            // a birth date: later dates are refused; invalid: no such bound
};

enum class Fault { None, Unreadable, NoSuchDay, OutOfRange, AfterToday };

struct Reading {
    Fault fault = Fault::Unreadable;
    QDate date;         // the date read (also when it is refused for its range or today)
    QTime time;         // the time typed; invalid when none was
    int year = 0, month = 0, day = 0;  // the parts typed, for the reason of a refusal
    QDate today;                       // the bound a date after today passed
    bool ok() const { return fault == Fault::None; }
};

Reading read(const QString& text, const Rule& rule = {});

/// The message for a refused reading: the typed text, the editor's caption
/// when it has one, and the reason.
QString refusal(const QString& text, const Reading& reading, const QString& caption = QString());

}  // namespace platform::datetext
