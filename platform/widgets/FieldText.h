#pragma once
// How a field value reads as text in editors and grid cells, and how text the
// user typed becomes a field value. Editors and the grid share these rules so
// a value looks and parses the same everywhere.
#include "Field.h"
#include "NumberReader.h"

#include <QString>
#include <QVariant>

namespace platform::fieldtext {

/// Display text: "" for Null and Empty; dates as yyyy-MM-dd, with the time
/// (hh:mm:ss) only when the field holds one; numbers in their shortest form.
QString display(const Field& field, const QVariant& value);

/// The value for typed text. Text fields take the text as it is; for other
/// kinds blank text is Null. ok is false (and the result Empty) when the text
/// does not fit the field's kind. Numbers are read by numberReader(): plain
/// decimals, full-width forms taken, never an exponent, inf or nan.
///
/// Dates take the date editor's forms (DateEdit): "2025-07-20",
/// "2025/07/20", "2025.07.20", "2025-7-5" and "20250720"; a date-time adds a
/// time after a space ("2025-07-20 08:30", seconds optional). A date that
/// cannot be (2026-02-30) or lies outside 1900-2099 is refused.
QVariant parse(const Field& field, const QString& text, bool* ok);

/// The number rule of a field of a numeric kind: money (Currency) at most 12
/// whole digits and 4 decimals; whole numbers (Integer) and decimals (Float)
/// at most 12 whole digits, of either sign. The caption as for
/// invalidInputMessage().
NumberReader numberReader(const Field& field, const QString& caption = QString());

/// The message shown when parse() refused a text (for a number, the
/// reader's refusal, naming the caption and the reason), naming the caption the
/// clerk sees for the field (the editor's label, the grid column's header);
/// without one the field's own display label when it has one, else no name:
/// a field's name never reaches the clerk.
QString invalidInputMessage(const Field& field, const QString& text, const QString& caption = QString());

}  // namespace platform::fieldtext
