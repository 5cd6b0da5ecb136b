#include "CaseInput.h"

#include "Variants.h"

#include <QRegularExpression>

#include <cmath>

namespace carewick {

double ParseDose(const QVariant& cell, int row)
{
    const QString text = platform::var::toText(cell).trimmed();
    if (text.isEmpty())
        return 0;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    bool ok = number.match(text).hasMatch();
    const double dose = ok ? text.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(dose))
        throw CaseInputError(QStringLiteral("第%1行的剂量“%2”不是数字，请改正后再保存。").arg(row).arg(text));
    return dose;
}

std::optional<int> ParseAgeBound(const QString& text, const QString& boxCaption)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
    if (whole.match(trimmed).hasMatch()) {
        const int age = trimmed.toInt();
        if (age <= 150)
            return age;
    }
    throw CaseInputError(QStringLiteral("%1“%2”不是0到150之间的整数，请改正后再查询。").arg(boxCaption, trimmed));
}

}  // namespace carewick
