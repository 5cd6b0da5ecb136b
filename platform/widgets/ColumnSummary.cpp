/*
 * Computes footer totals for one field by reading every record through Dataset::valueAt. Count
 * only asks whether each value is non-null, while sum, minimum, maximum and average share one pass
 * over the values that convert to numbers. text runs compute and formats the result with
 * formatFloat.
 */
#include "ColumnSummary.h"

#include "Dataset.h"
#include "FormatFloat.h"
#include "Variants.h"

#include <algorithm>

namespace platform {

const QString ColumnSummary::kDefaultFormat = QStringLiteral(",0.00;-,0.00");

QVariant ColumnSummary::compute(const Dataset& dataset, int fieldIndex, SummaryKind kind)
{
    // No summary, a negative field index or a closed dataset gives an empty QVariant, which text
    // shows as "".
    if (kind == SummaryKind::None || fieldIndex < 0 || !dataset.isOpen())
        return QVariant();
    const int records = dataset.recordCount();
    if (kind == SummaryKind::Count) {
        // A count asks only whether a value is there, not what number it reads as.
        int count = 0;
        for (int position = 0; position < records; ++position) {
            if (!var::isNullOrEmpty(dataset.valueAt(position, fieldIndex)))
                ++count;
        }
        return count;
    }
    int numbers = 0;
    double sum = 0;
    double low = 0;
    double high = 0;
    for (int position = 0; position < records; ++position) {
        const QVariant value = dataset.valueAt(position, fieldIndex);
        if (var::isNullOrEmpty(value))
            continue;
        bool ok = false;
        // Values that do not convert are skipped: for 2, "x" and 4 the sum is 6 and the average 3,
        // while Count gives 3.
        const double d = var::toDouble(value, 0.0, &ok);
        if (!ok)
            continue;
        // The first number seeds low and high, so a column of only negative values is not held at
        // the starting 0.
        low = numbers == 0 ? d : std::min(low, d);
        high = numbers == 0 ? d : std::max(high, d);
        sum += d;
        ++numbers;
    }
    switch (kind) {
    // Sum stays 0 when no value converted, unlike the other kinds.
    case SummaryKind::Sum: return sum;
    case SummaryKind::Min: return numbers ? QVariant(low) : var::null();
    case SummaryKind::Max: return numbers ? QVariant(high) : var::null();
    case SummaryKind::Average: return numbers ? QVariant(sum / numbers) : var::null();
    case SummaryKind::Count:
    case SummaryKind::None: break;
    }
    return QVariant();
}

QString ColumnSummary::text(const Dataset& dataset, int fieldIndex) const
{
    const QVariant value = compute(dataset, fieldIndex, kind);
    if (var::isNullOrEmpty(value))
        return QString();
    // A Count result goes through the same number format as the others.
    return formatFloat(format.isEmpty() ? kDefaultFormat : format, value.toDouble());
}

}  // namespace platform
