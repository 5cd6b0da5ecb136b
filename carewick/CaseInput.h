#pragma once
// What the user types where the case-record program needs a number: the
// dose of a guidance row, the age bounds of the appraisal query and the
// figures of the patient file. Every one is read by the suite's one number
// reader (platform::NumberReader) with the bounds given here; bad input is
// refused with the reader's message, naming the row or the box, before any
// SQL runs.
#include "KtError.h"
#include "NumberReader.h"

#include <optional>

namespace carewick {

/// Input the program refuses; its message is shown as it stands.
class CaseInputError : public framework::KtError {
public:
    using framework::KtError::KtError;
};

/// Said when rows are added or saved before a patient is chosen.
inline const QString kChoosePatient = QStringLiteral("请先选择病人！");

/// The oldest age the appraisal query's bounds take.
inline constexpr int kOldestAgeBound = 150;

/// A dose: a number of 0 or more; the row (from 1) names it in a refusal.
platform::NumberReader DoseReader(int row);
/// An age bound box (boxCaption: "年龄下限"): a whole number 0-150.
platform::NumberReader AgeBoundReader(const QString& boxCaption);

/// The typed text as the reader reads it: nullopt for blank text (the
/// caller says what that means). Throws CaseInputError with the reader's
/// refusal otherwise.
std::optional<double> ReadTypedNumber(const platform::NumberReader& reader, const QString& text);

}  // namespace carewick
