/*
 * Holds the fixed tables from which the exerciser draws its typed texts and pressed keys, and
 * turns a key press into its name for the step log.
 */
#include "InputTables.h"

#include <array>

namespace monkey {

std::span<const QString> TypedTexts()
{
    // The full-width digits, the ideographic space and the Chinese words are not ASCII, so type()
    // sends them as text with no key code.
    static const std::array texts = {
        // numbers, valid and not
        QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("-3"), QStringLiteral("3.14159"),
        QStringLiteral("1e309"), QStringLiteral("99999999999999999999"), QStringLiteral("1,5"),
        QStringLiteral("12abc"), QStringLiteral("."), QStringLiteral("-"), QStringLiteral("NaN"),
        // full-width digits, as a Chinese input method types them
        QStringLiteral("３０"), QStringLiteral("１２．５"),
        // dates, in the forms clerks type and impossible ones
        QStringLiteral("2025-07-20"), QStringLiteral("2025/7/20"), QStringLiteral("20250720"),
        QStringLiteral("2026-02-30"), QStringLiteral("0000-00-00"), QStringLiteral("2025-13-01"),
        // quotes and SQL-looking text
        QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("O'Brien \"quoted\""),
        QStringLiteral("'; DROP TABLE Bill;--"), QStringLiteral("%_*?"),
        // Chinese, spaces, nothing much
        QStringLiteral("张三"), QStringLiteral("内科"), QStringLiteral("  "), QStringLiteral("　"),
        // far longer than any column
        QString(300, QLatin1Char('W')),
    };
    // Function-local statics give the returned spans storage that lasts for the whole run.
    return texts;
}

std::span<const KeyPress> PressedKeys()
{
    // Return and Tab appear twice, so each is drawn 2 times in 33, twice as often as any other
    // key.
    static const std::array<KeyPress, 33> keys = {{
        {Qt::Key_Return}, {Qt::Key_Return}, {Qt::Key_Enter}, {Qt::Key_Tab}, {Qt::Key_Tab},
        {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Escape}, {Qt::Key_Up}, {Qt::Key_Down}, {Qt::Key_Left},
        {Qt::Key_Right}, {Qt::Key_PageUp}, {Qt::Key_PageDown}, {Qt::Key_Home}, {Qt::Key_End},
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier}, {Qt::Key_Insert},
        {Qt::Key_Delete}, {Qt::Key_Space}, {Qt::Key_Backspace}, {Qt::Key_F1}, {Qt::Key_F2}, {Qt::Key_F3},
        {Qt::Key_F4}, {Qt::Key_F5}, {Qt::Key_F6}, {Qt::Key_F7}, {Qt::Key_F8}, {Qt::Key_F9}, {Qt::Key_F10},
        {Qt::Key_F11}, {Qt::Key_F12},
    }};
    return keys;
}

QString KeyName(const KeyPress& press)
{
    // The key and its modifiers combine into one sequence, and portable text gives the English
    // names, so Ctrl with Insert reads Ctrl+Ins whatever the locale.
    return QKeySequence(press.key | press.modifiers).toString(QKeySequence::PortableText);
}

}  // namespace monkey
