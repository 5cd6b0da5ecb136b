#pragma once
// A footer total over one field of every record of a dataset (the record
// being inserted included).
#include <QString>
#include <QVariant>

namespace platform {

class Dataset;

/// Numbered as the windows pass them: 0 none, 1 sum, 2 minimum, 3 maximum,
/// 4 count, 5 average.
enum class SummaryKind { None = 0, Sum = 1, Min = 2, Max = 3, Count = 4, Average = 5 };

struct ColumnSummary {
    /// Used when a summary is given no format.
    static const QString kDefaultFormat;  // ",0.00;-,0.00"

    SummaryKind kind = SummaryKind::None;
    QString format;

    /// Sum and average take the values that read as numbers; count counts
    /// the values that are not Null (whether they read as numbers or not).
    /// Sum of nothing is 0; minimum, maximum and average of nothing are Null.
    static QVariant compute(const Dataset& dataset, int fieldIndex, SummaryKind kind);
    /// The footer text: the value in the format (the default when empty);
    /// "" for no summary or a Null result.
    QString text(const Dataset& dataset, int fieldIndex) const;

    bool operator==(const ColumnSummary&) const = default;
};

}  // namespace platform
