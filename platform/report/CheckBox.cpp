/*
 * Decides whether a value ticks a check box, and turns a page item into that box: a framed,
 * centred text holding the tick or nothing, its font sized from the box's shorter side. isTrue and
 * layOut are independent; a caller passes the result of one as `checked` to the other.
 */
#include "CheckBox.h"

#include "ValueFormatter.h"

#include <QStringList>

#include <algorithm>

namespace platform::report {

const QString CheckBox::kTick = QStringLiteral("√");

namespace {

// 72 points per inch over 25.4 mm per inch.
constexpr double kPointsPerMm = 72.0 / 25.4;
// The tick fills most of the box and never exceeds what a template's font may be.
constexpr double kTickShare = 0.8;
constexpr double kMinPoint = 1;
constexpr double kMaxPoint = 500;

bool textIsTrue(const QString& raw)
{
    // Words are compared trimmed and lower-cased; a text that is not one of them ticks the box
    // unless it parses as 0, so " 0 " and "0.0" leave it empty while "abc" ticks it.
    const QString text = raw.trimmed().toLower();
    static const QStringList kFalse{QString(), QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("no"),
                                    QStringLiteral("f"), QStringLiteral("n"), QStringLiteral("否"),
                                    QStringLiteral("假")};
    if (kFalse.contains(text))
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return !ok || number != 0;
}

}  // namespace

bool CheckBox::isTrue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Numbers are tested before the type switch, so every numeric type is compared with 0.
    if (ValueFormatter::isNumber(value))
        return value.toDouble() != 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString:
        return textIsTrue(value.toString());
    case QMetaType::QByteArray:
        return !value.toByteArray().isEmpty();
    // Any other valid, non-null type ticks the box.
    default:
        return true;
    }
}

void CheckBox::layOut(PageItem& item, bool checked, const QFont& font)
{
    item.kind = PageItem::Kind::Text;
    item.text = checked ? kTick : QString();
    // The value and its format are cleared so the item carries only the tick text; the spreadsheet
    // export writes typed values as numbers otherwise.
    item.value = QVariant();
    item.valueFormat.clear();
    item.frame = FrameAll;
    item.flags = Qt::AlignCenter;
    item.font = font;
    // Example: a 5 × 4 mm box gives 4 × 2.835 × 0.8 ≈ 9.07 points; the clamp keeps tiny or huge
    // rectangles between 1 and 500 points.
    const double sideMm = std::min(item.rectMm.width(), item.rectMm.height());
    item.font.setPointSizeF(std::clamp(sideMm * kPointsPerMm * kTickShare, kMinPoint, kMaxPoint));
    item.font.setBold(true);
    item.font.setItalic(false);
}

}  // namespace platform::report
