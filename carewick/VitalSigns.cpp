/*
 * Holds the bounds of each examination figure and applies them in two places. ReadVitalSign checks
 * the text as typed into a box, and CheckPatientFigures checks a whole patient record. Both go
 * through requireWithinBounds, which lets 0 through as "not measured". The record check adds the
 * rule that diastolic is below systolic, and the birth-date range.
 */
#include "VitalSigns.h"

#include "EditorText.h"

#include "Dataset.h"
#include "Variants.h"

#include <cmath>

namespace carewick {

namespace {

constexpr VitalSign kSigns[] = {
    {"nTiWen", "体温 T(°C)", 30, 45},
    {"nXinTiao", "脉搏 P(次/分)", 20, 250},
    {"nHuXi", "呼吸 R(次/分)", 4, 80},
    {"nXueYa1", "收缩压 BP(mmHg)", 40, 300},
    {"nXueYa2", "舒张压(mmHg)", 20, 200},
};
// These refer to positions 3 and 4 of kSigns, so reordering kSigns changes which figures the
// pressure rule compares.
const VitalSign& kSystolic = kSigns[3];
const VitalSign& kDiastolic = kSigns[4];

constexpr int kOldestAge = 150;

QString shown(double value)
{
    // Fifteen significant digits show 36.8 as "36.8" without binary noise, and a bound such as 30
    // without a decimal point.
    return QString::number(value, 'g', 15);
}

void requireWithinBounds(const VitalSign& sign, double value, const QString& asTyped)
{
    // 0 is a figure not measured (see the header).
    if (value == 0 || (std::isfinite(value) && value >= sign.low && value <= sign.high))
        return;
    throw CaseInputError(QStringLiteral("%1“%2”不可能，应在%3到%4之间，请改正后再保存。")
                             .arg(sign.captionText(), asTyped, shown(sign.low), shown(sign.high)));
}

}  // namespace

std::span<const VitalSign> PatientVitalSigns()
{
    return kSigns;
}

platform::NumberReader FigureReader(const VitalSign& sign)
{
    return platform::NumberReader::atLeast(sign.captionText(), 0);
}

QVariant ReadVitalSign(const VitalSign& sign, const QString& text)
{
    const std::optional<double> value = ReadTypedNumber(FigureReader(sign), text);
    if (!value)
        return QVariant();
    // The message quotes the trimmed text as typed.
    requireWithinBounds(sign, *value, text.trimmed());
    return *value;
}

void CheckPatientFigures(const platform::Dataset& patient, const QDate& today)
{
    const auto figure = [&patient](const VitalSign& sign) -> std::optional<double> {
        const QVariant value = patient.value(QString::fromLatin1(sign.field));
        if (platform::var::isNullOrEmpty(value))
            return std::nullopt;
        // A stored value that cannot be read as a number becomes NaN, which requireWithinBounds
        // refuses.
        return platform::var::toDouble(value, std::nan(""));
    };
    for (const VitalSign& sign : kSigns) {
        if (const std::optional<double> value = figure(sign))
            requireWithinBounds(sign, *value, shown(*value));
    }
    const std::optional<double> systolic = figure(kSystolic);
    const std::optional<double> diastolic = figure(kDiastolic);
    // This is checked only when both values are given and non-zero: 120/80 passes, 80/80 is
    // refused, and 0/80 is allowed.
    if (systolic && diastolic && *systolic != 0 && *diastolic != 0 && *diastolic >= *systolic)
        throw CaseInputError(QStringLiteral("%1“%2”应低于%3“%4”，请改正后再保存。")
                                 .arg(kDiastolic.captionText(), shown(*diastolic), kSystolic.captionText(),
                                      shown(*systolic)));

    const QDate born = DateTimeOfValue(patient.value(QStringLiteral("dBorn"))).date();
    // An empty or unreadable birth date skips the date rules.
    if (!born.isValid())
        return;
    const QString bornText = born.toString(QStringLiteral("yyyy-MM-dd"));
    if (born > today)
        throw CaseInputError(QStringLiteral("出生日期“%1”晚于今天，请改正后再保存。").arg(bornText));
    // A birth date exactly 150 years back is allowed; one day earlier is refused.
    if (born < today.addYears(-kOldestAge))
        throw CaseInputError(
            QStringLiteral("出生日期“%1”早于%2年前，请改正后再保存。").arg(bornText).arg(kOldestAge));
}

}  // namespace carewick
