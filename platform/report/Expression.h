#pragma once
// One bracketed expression of a text object, e.g. [RDD_Main.sName],
// [SUM(RDD_Main.nMoney)|#,##0.00], [药品费用大写] or [#PAGE].
#include <QString>

namespace platform::report {

struct Expression {
    enum class Kind {
        Variable,    ///< answered by the caller's variable handler
        Field,       ///< dataset.field of the dataset's current record
        Sum,         ///< SUM(dataset.field)
        PageNumber,  ///< #PAGE
        PageCount,   ///< #PAGES
    };

    Kind kind = Kind::Variable;
    QString name;     ///< variable name
    QString dataset;  ///< Field and Sum
    QString field;    ///< Field and Sum
    QString format;   ///< after '|'; empty: the object's format applies

    /// Parses the text between the brackets. Throws ReportError on a
    /// malformed reference (an empty name, SUM of something not a field).
    static Expression parse(const QString& inner);
};

}  // namespace platform::report
