#pragma once
// The table of typed dates every date editor must pass, typed key by key
// into the focused editor as a clerk types them:
//   forms     each separator, none, one-digit months and days, full-width;
//             and the refusals with their reasons (no such day, outside
//             1900-2099, no date at all)
//   starts    how the typing begins: the date selected by Tab or Shift+Tab,
//             Ctrl+A, the cursor at Home or End, a part selected by a click,
//             the box cleared with Backspace, or a part deleted with
//             Backspace and the rest typed
//   commits   Enter, Tab, a click elsewhere, closing the window
// A refused date is named with its reason, the date held before is kept and
// the focus stays in the editor with its text selected, so the date typed
// again lands there.
//
// The platform's editors run the whole product (runTable); each program's
// date editors run the short list of programRows() through typeDate() and
// read the stored value back from the database.
#include "EnterKeyFocus.h"
#include "NarrowText.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace datetyping {

/// The date the table starts from when the editor is not empty.
inline QDate startDate()
{
    return QDate(2024, 3, 1);
}

struct Input {
    const char* name;
    QString keys;
    std::optional<QDate> date;  // what it gives; nullopt: not taken
    const char* reason;         // refused: a part of the message; nullptr: no message
};

inline QList<Input> inputs()
{
    const QDate typed(2025, 7, 20);
    return {
        {"dash", QStringLiteral("2025-07-20"), typed, nullptr},
        {"slash", QStringLiteral("2025/07/20"), typed, nullptr},
        {"point", QStringLiteral("2025.07.20"), typed, nullptr},
        {"one-digit day", QStringLiteral("2026-12-3"), QDate(2026, 12, 3), nullptr},
        {"one-digit day 1", QStringLiteral("2026-11-1"), QDate(2026, 11, 1), nullptr},
        {"one-digit month and day, slash", QStringLiteral("2026/1/5"), QDate(2026, 1, 5), nullptr},
        {"one-digit month and day, point", QStringLiteral("2026.1.5"), QDate(2026, 1, 5), nullptr},
        {"no separator", QStringLiteral("20250720"), typed, nullptr},
        {"full-width", QStringLiteral("２０２５－０７－２０"), typed, nullptr},
        {"full-width slash, one digit", QStringLiteral("２０２６／１／５"), QDate(2026, 1, 5), nullptr},
        {"full-width point", QStringLiteral("１９３８．５．１４"), QDate(1938, 5, 14), nullptr},
        {"29 February of a leap year", QStringLiteral("2024-02-29"), QDate(2024, 2, 29), nullptr},
        {"impossible day", QStringLiteral("1950-02-30"), std::nullopt, "1950年2月没有30日"},
        {"29 February outside a leap year", QStringLiteral("2025-02-29"), std::nullopt, "2025年2月没有29日"},
        {"31st of a 30-day month, no separator", QStringLiteral("20260431"), std::nullopt, "2026年4月没有31日"},
        {"thirteenth month", QStringLiteral("2025-13-1"), std::nullopt, "没有13月"},
        {"year after the range", QStringLiteral("2100-01-01"), std::nullopt, "1900-01-01至2099-12-31"},
        {"year before the range", QStringLiteral("1899-07-20"), std::nullopt, "1900-01-01至2099-12-31"},
        {"half typed", QStringLiteral("2025-07"), std::nullopt, "不是日期"},
        {"mixed separators", QStringLiteral("2025-07/20"), std::nullopt, "不是日期"},
        {"letters", QStringLiteral("abc"), std::nullopt, nullptr},
        {"nothing", QString(), std::nullopt, nullptr},
    };
}

inline std::string dateText(const std::optional<QDate>& date)
{
    return date ? date->toString(Qt::ISODate).toStdString() : std::string("empty");
}

/// Types the text as key presses; characters beyond ASCII (what a Chinese
/// input method gives) carry their text with their own key code.
inline void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    }
}

enum class Start { TabIn, ShiftTabIn, SelectAll, Home, End, ClickedPart, Cleared };
enum class Commit { Enter, Tab, ClickAway, Close };

inline const char* startName(Start s)
{
    switch (s) {
    case Start::TabIn: return "Tab in";
    case Start::ShiftTabIn: return "Shift+Tab in";
    case Start::SelectAll: return "Ctrl+A";
    case Start::Home: return "Home";
    case Start::End: return "End";
    case Start::ClickedPart: return "a part clicked";
    case Start::Cleared: return "cleared with Backspace";
    }
    return "";
}

inline const char* commitName(Commit c)
{
    switch (c) {
    case Commit::Enter: return "Enter";
    case Commit::Tab: return "Tab";
    case Commit::ClickAway: return "click away";
    case Commit::Close: return "close";
    }
    return "";
}

inline void clickInto(QDateTimeEdit& editor)
{
    auto* text = editor.findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
}

/// Brings the focus into the editor and begins as the start says: before
/// and after are the controls before and after it in tab order.
inline void begin(QDateTimeEdit& editor, Start start, QWidget* before, QWidget* after)
{
    switch (start) {
    case Start::TabIn:
    case Start::Cleared:
        before->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Start::ShiftTabIn:
        after->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    default:
        clickInto(editor);
        break;
    }
    switch (start) {
    case Start::SelectAll: QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); break;
    case Start::Home: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home); break;
    case Start::End: QTest::keyClick(QApplication::focusWidget(), Qt::Key_End); break;
    case Start::Cleared: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); break;
    default: break;
    }
}

/// Leaves the editor; away is a control a click may land on.
inline void commit(Commit how, QWidget* away, QWidget* window)
{
    switch (how) {
    case Commit::Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
    case Commit::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
    case Commit::ClickAway: QTest::mouseClick(away, Qt::LeftButton); break;
    case Commit::Close: window->close(); break;
    }
}

/// After a refusal: the message names the text and its reason, the focus is
/// in the editor with its whole text selected.
inline void expectRefused(clinictest::ScriptedDialogs& dialogs, QDateTimeEdit& editor, const Input& input)
{
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.first().contains(platform::narrowNumberText(input.keys))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QString::fromUtf8(input.reason))) << messages.first().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    auto* text = editor.findChild<QLineEdit*>();
    EXPECT_EQ(text->selectedText(), text->text());
}

/// One row of a program's editor: a start, what is typed, how it is left.
struct Row {
    Start start;
    Input input;
    Commit commit;
};

/// The short list a program's date editors run: the forms and refusals
/// that went wrong, from the starts a clerk uses, left by Enter or Tab.
inline QList<Row> programRows()
{
    const QList<Input> all = inputs();
    const auto input = [&all](const char* name) {
        for (const Input& i : all) {
            if (qstrcmp(i.name, name) == 0)
                return i;
        }
        return Input{};
    };
    return {
        {Start::SelectAll, input("one-digit day"), Commit::Enter},
        {Start::Home, input("full-width point"), Commit::Tab},
        {Start::End, input("one-digit month and day, slash"), Commit::Enter},
        {Start::ClickedPart, input("no separator"), Commit::Tab},
        {Start::SelectAll, input("impossible day"), Commit::Enter},
        {Start::Home, input("year after the range"), Commit::Tab},
    };
}

/// Types one row into a program's editor that already has the focus
/// (begun with a click or a key, as the row's start says) and leaves it;
/// a refused row is checked and the editor keeps the focus.
inline void typeDate(clinictest::ScriptedDialogs& dialogs, QDateTimeEdit& editor, const Row& row)
{
    dialogs.clearLog();
    if (row.input.reason)
        dialogs.expectMessage();
    switch (row.start) {
    case Start::SelectAll: QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier); break;
    case Start::Home: QTest::keyClick(&editor, Qt::Key_Home); break;
    case Start::End: QTest::keyClick(&editor, Qt::Key_End); break;
    case Start::Cleared: QTest::keyClick(&editor, Qt::Key_Backspace); break;
    default: break;
    }
    typeKeys(QApplication::focusWidget(), row.input.keys);
    commit(row.commit, nullptr, nullptr);
    if (row.input.reason)
        expectRefused(dialogs, editor, row.input);
    else
        EXPECT_NE(QApplication::focusWidget(), &editor);
}

/// One editor of the kind under test, placed into the window.
struct Editor {
    QDateTimeEdit* widget = nullptr;
    /// The date stored (bound editors) or shown; nullopt when empty.
    std::function<std::optional<QDate>()> stored;
};

/// Makes the editor in the window, showing the start date or empty.
using MakeEditor = std::function<Editor(QWidget& window, const std::optional<QDate>& start)>;

struct Window {
    QWidget widget;
    QLineEdit* before = new QLineEdit(&widget);
    QLineEdit* after = new QLineEdit(&widget);
};

/// The editor between two line edits in a shown window where Enter moves
/// the focus, as in the programs.
inline std::unique_ptr<Window> place(const MakeEditor& make, const std::optional<QDate>& start, Editor& editor)
{
    auto window = std::make_unique<Window>();
    editor = make(window->widget, start);
    auto* layout = new QVBoxLayout(&window->widget);
    layout->addWidget(window->before);
    layout->addWidget(editor.widget);
    layout->addWidget(window->after);
    QWidget::setTabOrder(window->before, editor.widget);
    QWidget::setTabOrder(editor.widget, window->after);
    platform::EnterKeyFocus::install(&window->widget);
    window->widget.show();
    window->widget.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window->widget));
    return window;
}

/// What one case leaves stored: the input's date, else what the start left.
inline std::optional<QDate> expected(const Input& input, Start start, const std::optional<QDate>& from)
{
    if (input.date)
        return input.date;
    const bool typedNothing = input.reason == nullptr;
    return start == Start::Cleared && typedNothing ? std::nullopt : from;
}

/// Runs the whole table on one editor kind, from a date and from empty.
inline void runTable(clinictest::ScriptedDialogs& dialogs, const MakeEditor& make)
{
    const Start starts[] = {Start::TabIn, Start::ShiftTabIn, Start::SelectAll, Start::Home,
                            Start::End,   Start::ClickedPart, Start::Cleared};
    for (const std::optional<QDate>& from : {std::optional<QDate>(startDate()), std::optional<QDate>()}) {
        for (const Input& input : inputs()) {
            for (Start start : starts) {
                for (Commit how : {Commit::Enter, Commit::Tab, Commit::ClickAway, Commit::Close}) {
                    SCOPED_TRACE(QStringLiteral("from %1, typed %2 (%3) after %4, left by %5")
                                     .arg(from ? from->toString(Qt::ISODate) : QStringLiteral("empty"),
                                          QString::fromLatin1(input.name), input.keys,
                                          QString::fromLatin1(startName(start)), QString::fromLatin1(commitName(how)))
                                     .toStdString());
                    Editor editor;
                    const std::unique_ptr<Window> window = place(make, from, editor);
                    begin(*editor.widget, start, window->before, window->after);
                    ASSERT_EQ(QApplication::focusWidget(), editor.widget);
                    dialogs.clearLog();
                    const bool reported = input.reason && how != Commit::Close;
                    if (reported)
                        dialogs.expectMessage();
                    typeKeys(QApplication::focusWidget(), input.keys);
                    commit(how, window->after, &window->widget);

                    EXPECT_EQ(dateText(editor.stored()), dateText(expected(input, start, from)));
                    if (reported) {
                        expectRefused(dialogs, *editor.widget, input);
                        // Typed again, the date lands in the same editor.
                        typeKeys(QApplication::focusWidget(), QStringLiteral("2025-07-20"));
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        EXPECT_EQ(dateText(editor.stored()), "2025-07-20");
                    } else {
                        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                    }
                    if (how != Commit::Close) {
                        EXPECT_EQ(QApplication::focusWidget(), window->after);  // the editor was left
                    }
                    if (::testing::Test::HasFailure())
                        return;  // one failing case tells enough
                }
            }
        }
    }
}

/// A part of the date shown deleted with Backspace (the cursor at the end),
/// the rest typed: the date the text then shows is taken, a day the month
/// lacks is refused.
struct PartTyped {
    int backspaces;
    const char* keys;
    std::optional<QDate> date;
};

inline QList<PartTyped> partsTyped()
{
    return {
        {1, "5", QDate(2024, 3, 5)},           // 2024-03-0 + 5
        {2, "15", QDate(2024, 3, 15)},         // 2024-03- + 15
        {3, "-9", QDate(2024, 3, 9)},          // 2024-03 + -9
        {5, "7-5", QDate(2024, 7, 5)},         // 2024- + 7-5
        {10, "2025/7/20", QDate(2025, 7, 20)}, // all of it
        {2, "32", std::nullopt},               // 2024-03-32
    };
}

inline void runPartsTyped(clinictest::ScriptedDialogs& dialogs, const MakeEditor& make)
{
    for (const PartTyped& part : partsTyped()) {
        for (Commit how : {Commit::Enter, Commit::Tab, Commit::ClickAway, Commit::Close}) {
            SCOPED_TRACE(QStringLiteral("%1 Backspace, typed %2, left by %3")
                             .arg(part.backspaces)
                             .arg(QString::fromLatin1(part.keys), QString::fromLatin1(commitName(how)))
                             .toStdString());
            Editor editor;
            const std::unique_ptr<Window> window = place(make, startDate(), editor);
            begin(*editor.widget, Start::End, window->before, window->after);
            dialogs.clearLog();
            const bool reported = !part.date && how != Commit::Close;
            if (reported)
                dialogs.expectMessage();
            for (int i = 0; i < part.backspaces; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            typeKeys(QApplication::focusWidget(), QString::fromLatin1(part.keys));
            commit(how, window->after, &window->widget);
            EXPECT_EQ(dateText(editor.stored()), dateText(part.date ? part.date : startDate()));
            if (reported)
                expectRefused(dialogs, *editor.widget, {"", QStringLiteral("2024-03-32"), {}, "2024年3月没有32日"});
            else
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

}  // namespace datetyping
