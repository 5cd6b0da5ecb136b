#pragma once
// What a clerk may type into a figure cell of a monthly report, apart from
// any window. Most figures are counts (patients, beds, days, cases): whole
// numbers of 0 or more, because the totals (合计, 出院合计, 小计) add them
// as whole numbers and would count anything else as 0. The rates and
// averages (the worked-out percentages and mean days, and the typed
// 术前占床平均天数 and 医生人均时诊疗标准) may hold decimals, 0 or more.
// Nothing else is taken: no sign, no exponent ("1e2"), no bare point ("45."),
// so what is stored is what the report adds up.
//
// A typed text is first cleaned: full-width digits and points (as a Chinese
// input method types them) read as ASCII, blanks at either end dropped.
//
//     const QString text = figures::cleaned(QStringLiteral(" ３０ "));   // "30"
//     figures::refusal(text, figures::kindOf(9, true), u"内科"_s, u"治愈数"_s);  // "" (fine)
#include <QString>

namespace statfold::figures {

enum class Kind {
    Count,  ///< a whole number of 0 or more
    Rate,   ///< a number of 0 or more, decimals allowed
};

/// The kind of grid column `column` (2 and on) of a ward row (ward) or of an outpatient row.
Kind kindOf(int column, bool ward);

/// The typed text as a cell keeps it: full-width forms narrowed, trimmed.
QString cleaned(const QString& typed);

/// Why `text` (as cleaned() gives it) cannot stand in a figure cell of that
/// kind, naming the row's section and the column's caption; "" when it can.
/// An empty text can (the figure counts as 0). A typed figure (limited)
/// must also stay below formulas::kFigureLimit; one that Calculate works
/// out may go beyond it.
QString refusal(const QString& text, Kind kind, const QString& section, const QString& caption, bool limited = true);

/// The same for a figure as a number (a row leaving the grid): a count
/// must be whole, any figure 0 or more (and, limited, below formulas::kFigureLimit).
QString refusal(double value, Kind kind, const QString& section, const QString& caption, bool limited = true);

}  // namespace statfold::figures
