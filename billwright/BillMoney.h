#pragma once
// The money rules of a bill, kept apart from the windows so every place that
// computes money uses the same rule:
//   line money = count × rate × price, a missing count or price counting 0
//   and a missing rate counting 1 (the full price);
//   bill total = the lines' money + the header amounts nMoney1 … nMoney4,
//   each missing amount counting 0.
// Amounts are kept to four decimals, as the stored money columns keep them,
// so a recomputed amount compares equal to the stored one, and have at most
// 12 whole digits: a larger amount would not come back as it was stored, and
// a total over it would not be the sum of its lines. Such an amount is
// refused, never stored.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace billwright {

/// Rounds an amount to the four decimals money is stored with.
double RoundMoney(double amount);

/// The largest amount a money column holds exactly: 12 whole digits.
inline constexpr double kAmountLimit = 1e12;

/// Refuses an amount that cannot be stored exactly (12 whole digits or more
/// than that, or no finite number): throws framework::KtError naming the
/// caption the clerk sees for it. Null or Empty passes; a value that is no
/// number is refused as LineMoney refuses it.
void RequireStorableAmount(const QVariant& amount, const QString& caption);

/// The money of one line. Throws framework::KtError when a value that is
/// present is not a number.
double LineMoney(const QVariant& count, const QVariant& rate, const QVariant& price);

/// The bill total from the sum of its lines and its header amounts (any
/// number of them; Null or Empty counts 0). Throws framework::KtError when
/// an amount that is present is not a number.
double BillTotal(double lineSum, const QVariantList& headerAmounts);

}  // namespace billwright
