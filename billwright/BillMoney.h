#pragma once
// The money rules of a bill, kept apart from the windows so every place that
// computes money uses the same rule:
//   line money = count × rate × price, a missing count or price counting 0
//   and a missing rate counting 1 (the full price);
//   bill total = the lines' money + the header amounts nMoney1 … nMoney4,
//   each missing amount counting 0.
// Amounts are kept to four decimals, as the stored money columns keep them,
// so a recomputed amount compares equal to the stored one.
#include <QVariant>
#include <QVariantList>

namespace billwright {

/// Rounds an amount to the four decimals money is stored with.
double RoundMoney(double amount);

/// The money of one line. Throws framework::KtError when a value that is
/// present is not a number.
double LineMoney(const QVariant& count, const QVariant& rate, const QVariant& price);

/// The bill total from the sum of its lines and its header amounts (any
/// number of them; Null or Empty counts 0). Throws framework::KtError when
/// an amount that is present is not a number.
double BillTotal(double lineSum, const QVariantList& headerAmounts);

}  // namespace billwright
