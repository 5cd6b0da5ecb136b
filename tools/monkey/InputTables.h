#pragma once
// What the exerciser types and presses: texts a clerk (or a careless one)
// types into a box, and the keys that move, confirm, cancel and run commands.
#include <QKeySequence>
#include <QString>

#include <span>

namespace monkey {

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

/// Valid and invalid numbers, full-width digits, dates in several forms and
/// impossible ones, quotes, a 300-character text, SQL-looking text, Chinese.
std::span<const QString> TypedTexts();

/// Enter, Tab, Shift+Tab, Esc, the arrows, paging, F1 to F12, Insert and
/// Delete with and without Ctrl, Space and Backspace.
std::span<const KeyPress> PressedKeys();

/// How a key reads in the step log ("Ctrl+Ins").
QString KeyName(const KeyPress& press);

}  // namespace monkey
