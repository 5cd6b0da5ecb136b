#pragma once
// What the user types where the case-record program needs a number: the
// dose of a guidance row and the age bounds of the appraisal query. Bad
// input is refused with a message naming the row or the box, before any
// SQL runs.
#include "KtError.h"

#include <QVariant>

#include <optional>

namespace carewick {

/// Input the program refuses; its message is shown as it stands.
class CaseInputError : public framework::KtError {
public:
    using framework::KtError::KtError;
};

/// Said when rows are added or saved before a patient is chosen.
inline const QString kChoosePatient = QStringLiteral("请先选择病人！");

/// A dose cell: empty or never filled is 0; otherwise a decimal number
/// written with a point ("1.5"). row counts from 1 for the message.
double ParseDose(const QVariant& cell, int row);

/// An age bound box: empty is no bound; otherwise a whole number 0-150.
/// boxCaption names the box in the message ("年龄下限").
std::optional<int> ParseAgeBound(const QString& text, const QString& boxCaption);

}  // namespace carewick
