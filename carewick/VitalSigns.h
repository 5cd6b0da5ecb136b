#pragma once
// The figures of a patient's physical examination and the birth date, as
// the patient file accepts them: only what can be true of a living patient
// is stored. A value outside its bounds is a slip of the keyboard (a letter
// O for a zero, a unit typed after the number, a missing point), never a
// measurement, so it is refused with a message naming the box, and nothing
// is stored.
//
// Bounds (both ends allowed). A blank box and 0 both stand for "not
// measured" and are always allowed: a new record starts with 0 in every
// figure, as the records of earlier years hold it, and refusing those would
// stop every later correction of such a patient.
//   体温 T(°C)           30 – 45
//   脉搏 P(次/分)        20 – 250
//   呼吸 R(次/分)         4 – 80
//   收缩压 BP(mmHg)      40 – 300
//   舒张压(mmHg)         20 – 200, and below 收缩压 when both are given
//   出生日期             not after today, not more than 150 years back
//
// Typed text is read by the suite's number reader (FigureReader): a plain
// decimal number ("36.8", "+72", full-width "３６．８") of 0 or more;
// anything else ("1O5", "36.8度", "abc", "1e23", "inf", "nan") is refused
// whole, never read as the number it begins with.
#include "CaseInput.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

namespace platform {
class Dataset;
}

namespace carewick {

/// One figure of the examination: its Patient field, the caption its
/// messages name, and its bounds.
struct VitalSign {
    const char* field;
    const char* caption;
    double low;
    double high;
    QString captionText() const { return QString::fromUtf8(caption); }
};

/// The figures of the patient file, in the order of their boxes.
std::span<const VitalSign> PatientVitalSigns();

/// How a figure's box reads what is typed: a number of 0 or more, named by
/// the caption (the bounds come after, 0 being "not measured").
platform::NumberReader FigureReader(const VitalSign& sign);

/// The typed text of a figure's box as the value to store (Null for a blank
/// box). Throws CaseInputError naming the caption when the text is not a
/// number or lies outside the bounds.
QVariant ReadVitalSign(const VitalSign& sign, const QString& text);

/// Refuses a patient record holding what cannot be true: a figure outside
/// its bounds (or not a finite number), 舒张压 not below 收缩压, a birth date
/// after today or more than 150 years before it. Throws CaseInputError
/// naming the caption; the record is not changed.
void CheckPatientFigures(const platform::Dataset& patient, const QDate& today);

}  // namespace carewick
