/*
 * Builds the number readers with each input's bounds; ReadTypedNumber turns a refusal into
 * CaseInputError with the reader's message and blank text into nullopt.
 */
#include "CaseInput.h"

namespace carewick {

platform::NumberReader DoseReader(int row)
{
    return platform::NumberReader::atLeast(QStringLiteral("第%1行的剂量").arg(row), 0);
}

platform::NumberReader AgeBoundReader(const QString& boxCaption)
{
    return platform::NumberReader::whole(boxCaption, 0, kOldestAgeBound);
}

std::optional<double> ReadTypedNumber(const platform::NumberReader& reader, const QString& text)
{
    const platform::NumberReader::Reading reading = reader.read(text);
    if (!reading.ok())
        throw CaseInputError(reading.refusal);
    if (reading.blank)
        return std::nullopt;
    return reading.value;
}

}  // namespace carewick
