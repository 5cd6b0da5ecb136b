// The two amount converters of Kt_Class.h.
#include "Kt_Class.h"

#include "KtError.h"

#include <cmath>

namespace framework {

namespace {

const QString kCapitalDigits[10] = {
    QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"), QStringLiteral("叁"),
    QStringLiteral("肆"), QStringLiteral("伍"), QStringLiteral("陆"), QStringLiteral("柒"),
    QStringLiteral("捌"), QStringLiteral("玖")};
const QString kSmallDigits[10] = {
    QStringLiteral("０"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"),
    QStringLiteral("八"), QStringLiteral("九")};
// Place inside a group of four, counted from the group's right end.
const QString kGroupPlaces[4] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"),
                                 QStringLiteral("仟")};
const QString kGroupUnits[6] = {QString(), QStringLiteral("万"), QStringLiteral("亿"),
                                QStringLiteral("兆"), QStringLiteral("吉"), QStringLiteral("特")};
const QString kDecimalUnits[4] = {QStringLiteral("角"), QStringLiteral("分"),
                                  QStringLiteral("毫"), QStringLiteral("厘")};
// Units of positions 1 to 12 of the 16-character layout (10^12 down to 10^1).
const QString kLayoutPlaces[12] = {
    QStringLiteral("万"), QStringLiteral("仟"), QStringLiteral("佰"), QStringLiteral("拾"),
    QStringLiteral("亿"), QStringLiteral("仟"), QStringLiteral("佰"), QStringLiteral("拾"),
    QStringLiteral("万"), QStringLiteral("仟"), QStringLiteral("佰"), QStringLiteral("拾")};

const QString kNegative = QStringLiteral("负");
const QString kYuan = QStringLiteral("元");
const QString kWhole = QStringLiteral("整");

constexpr int kLayoutWidth = 16;  // 13 integer places, the point, 2 decimals

// The general decimal form: at most 15 significant digits, trailing zeros
// dropped, no separators; an exponent appears below 1e-4 and from 1e15 on.
QString generalFormat(double value)
{
    return QString::number(value, 'g', 15);
}

bool needsExponent(const QString& text)
{
    return text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
}

[[noreturn]] void cannotWrite(const char* routine, double amount, const QString& why)
{
    throw KtError(QStringLiteral("[%1]金额 %2 %3，无法写成中文大写！")
                      .arg(QLatin1String(routine), QString::number(amount, 'g', 17), why));
}

// |amount| rounded to cents (half away from zero) as "I.DD".
QString centsText(double magnitude)
{
    const qint64 cents = std::llround(magnitude * 100.0);
    const QString fraction = QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(cents / 100) + QLatin1Char('.') + fraction;
}

}  // namespace

QString MoneyToChinese(double amount)
{
    constexpr const char* kRoutine = "MoneyToChinese";
    if (!std::isfinite(amount))
        cannotWrite(kRoutine, amount, QStringLiteral("不是有限数值"));
    if (amount == 0.0)  // -0.0 too: no sign on nothing
        return kCapitalDigits[0];

    const double magnitude = std::fabs(amount);
    if (magnitude >= 1e15)
        cannotWrite(kRoutine, amount, QStringLiteral("超出范围(须小于10的15次方)"));
    if (magnitude < 1e-4)
        cannotWrite(kRoutine, amount, QStringLiteral("太小(须不小于0.0001)"));
    const QString text = generalFormat(magnitude);
    if (needsExponent(text))  // rounded up to 10^15 by the 15 digits
        cannotWrite(kRoutine, amount, QStringLiteral("超出范围(须小于10的15次方)"));

    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString integerDigits = point < 0 ? text : text.left(point);
    QString decimals = point < 0 ? QString() : text.mid(point + 1, 4).trimmed();
    if (!decimals.isEmpty())
        decimals = decimals.leftJustified(4, QLatin1Char('0'));

    QString decimalText;
    for (int i = 0; i < decimals.size(); ++i) {
        const int d = decimals.at(i).digitValue();
        if (d > 0)
            decimalText += kCapitalDigits[d] + kDecimalUnits[i];
    }

    // Groups of four from the right; a length that is a multiple of four
    // handles one more, empty, group, which adds nothing.
    QString integerText;
    const qsizetype length = integerDigits.size();
    const qsizetype groups = (length + 1 + 3) / 4;
    for (qsizetype g = 0; g < groups; ++g) {
        const qsizetype end = length - 4 * g;
        const qsizetype begin = std::max<qsizetype>(0, end - 4);
        const QString group = end > 0 ? integerDigits.mid(begin, end - begin) : QString();
        QString groupText;
        int zeros = 0;
        for (qsizetype j = 0; j < group.size(); ++j) {
            const int d = group.at(j).digitValue();
            if (d == 0) {
                ++zeros;
                continue;
            }
            if (zeros > 0)
                groupText += kCapitalDigits[0];
            groupText += kCapitalDigits[d] + kGroupPlaces[group.size() - 1 - j];
            zeros = 0;
        }
        if (!groupText.isEmpty())
            groupText += kGroupUnits[g];
        integerText.prepend(groupText);
    }
    if (!integerText.isEmpty())
        integerText += kYuan;

    QString result = ((amount < 0) ? kNegative : QString()) + integerText + decimalText;
    result = result.trimmed();
    if (!result.isEmpty())
        result += kWhole;
    return result;
}

QString NumberToChineseDigits(bool capitalDigits, bool moneyLayout, double amount, bool placeUnits)
{
    constexpr const char* kRoutine = "NumberToChineseDigits";
    if (!std::isfinite(amount))
        cannotWrite(kRoutine, amount, QStringLiteral("不是有限数值"));

    const double magnitude = std::fabs(amount);
    QString text;
    bool negative = amount < 0;
    if (moneyLayout) {
        if (magnitude >= 1e13)  // also keeps the cents below what a double holds exactly
            cannotWrite(kRoutine, amount, QStringLiteral("超出范围(须小于10的13次方)"));
        text = centsText(magnitude);
        if (text.size() > kLayoutWidth)  // rounded up to 10^13
            cannotWrite(kRoutine, amount, QStringLiteral("超出范围(须小于10的13次方)"));
        text = text.rightJustified(kLayoutWidth, QLatin1Char(' '));
        // An amount that rounds to nothing is written without a sign.
        negative = negative && text.trimmed() != QLatin1String("0.00");
    } else {
        text = generalFormat(magnitude);
        if (needsExponent(text))
            cannotWrite(kRoutine, amount, QStringLiteral("需要指数形式"));
    }

    const QString* digits = capitalDigits ? kCapitalDigits : kSmallDigits;
    QString result = negative ? kNegative : QString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int position = int(i) + 1;
        const QChar c = text.at(i);
        if (!c.isDigit())  // blanks and the point write nothing
            continue;
        QString unit;
        if (placeUnits && position <= 12)
            unit = kLayoutPlaces[position - 1];
        else if (moneyLayout && position == 13)
            unit = kYuan;
        else if (moneyLayout && position == 15)
            unit = QStringLiteral("角");
        else if (moneyLayout && position == 16)
            unit = QStringLiteral("分");
        result += digits[c.digitValue()] + unit;
    }
    if (moneyLayout && !result.isEmpty())
        result += kWhole;
    return result;
}

}  // namespace framework
