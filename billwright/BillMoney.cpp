#include "BillMoney.h"

#include "KtError.h"
#include "Variants.h"

#include <cmath>

namespace billwright {

namespace {

double numberOr(const QVariant& value, double missing, const char* what)
{
    if (platform::var::isNullOrEmpty(value))
        return missing;
    bool ok = false;
    const double number = platform::var::toDouble(value, 0.0, &ok);
    if (!ok || !std::isfinite(number))
        throw framework::KtError(QStringLiteral("%1“%2”不是有效的数值")
                                     .arg(QString::fromUtf8(what), platform::var::toText(value)));
    return number;
}

}  // namespace

void RequireStorableAmount(const QVariant& amount, const QString& caption)
{
    const QByteArray what = caption.toUtf8();
    const double number = numberOr(amount, 0.0, what.constData());
    // The check is made after rounding, so 999999999999.5 passes while 1e12 is refused.
    if (std::abs(RoundMoney(number)) < kAmountLimit)
        return;
    throw framework::KtError(QStringLiteral("%1“%2”太大，不能保存：金额的整数部分最多 12 位。")
                                 .arg(caption, QString::number(number, 'f', 2)));
}

double RoundMoney(double amount)
{
    // For example 1.23456 × 10000 = 12345.6, which rounds to 12346 and gives 1.2346.
    const double rounded = std::round(amount * 10000.0) / 10000.0;
    // -0.00001 rounds to -0.0, which compares equal to 0.0 and so is returned as +0.0.
    return rounded == 0.0 ? 0.0 : rounded;  // never a negative zero
}

double LineMoney(const QVariant& count, const QVariant& rate, const QVariant& price)
{
    // A missing rate counts 1: a count of 3, a Null rate and a price of 2.5 give 7.5.
    return RoundMoney(numberOr(count, 0.0, "数量") * numberOr(rate, 1.0, "折扣率")
                      * numberOr(price, 0.0, "单价"));
}

double BillTotal(double lineSum, const QVariantList& headerAmounts)
{
    double total = lineSum;
    for (const QVariant& amount : headerAmounts)
        total += numberOr(amount, 0.0, "金额");
    return RoundMoney(total);
}

}  // namespace billwright
