#pragma once
// The table of typed dates every date editor kind must pass: inputs (with
// each separator, none, full-width, impossible, out of range, letters,
// nothing) x the way the focus came in (Tab, Shift+Tab, a click) x the way
// the typing is committed (Enter, Tab, a click elsewhere, closing the
// window), checked on the stored or shown date. The editor sits between two
// line edits in a window where Enter moves the focus, as in the programs.
// Shared by the tests of the platform editors and of statfold's optional
// date editor.
#include "EnterKeyFocus.h"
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
    bool reported;              // a message names it when the editor is left
};

inline QList<Input> inputs()
{
    const QDate typed(2025, 7, 20);
    return {
        {"dash", QStringLiteral("2025-07-20"), typed, false},
        {"slash", QStringLiteral("2025/07/20"), typed, false},
        {"point", QStringLiteral("2025.07.20"), typed, false},
        {"short sections", QStringLiteral("2025-7-20"), typed, false},
        {"no separator", QStringLiteral("20250720"), typed, false},
        {"full-width", QStringLiteral("２０２５－０７－２０"), typed, false},
        {"full-width slash", QStringLiteral("２０２５／０７／２０"), typed, false},
        {"impossible day", QStringLiteral("2026-02-30"), std::nullopt, true},
        {"29 February outside a leap year", QStringLiteral("2025-02-29"), std::nullopt, true},
        {"31st of a 30-day month", QStringLiteral("2026-04-31"), std::nullopt, true},
        {"31st of a 30-day month, no separator", QStringLiteral("20260431"), std::nullopt, true},
        {"29 February of a leap year", QStringLiteral("2024-02-29"), QDate(2024, 2, 29), false},
        {"year out of range", QStringLiteral("9999-11-07"), std::nullopt, true},
        {"year before the range", QStringLiteral("1899-07-20"), std::nullopt, true},
        {"letters", QStringLiteral("abc"), std::nullopt, false},
        {"nothing", QString(), std::nullopt, false},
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

enum class Entry { Tab, ShiftTab, Click };
enum class Commit { Enter, Tab, ClickAway, Close };

inline const char* entryName(Entry e)
{
    switch (e) {
    case Entry::Tab: return "Tab";
    case Entry::ShiftTab: return "Shift+Tab";
    case Entry::Click: return "click";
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

inline void enter(Window& w, QDateTimeEdit& editor, Entry entry)
{
    switch (entry) {
    case Entry::Tab:
        w.before->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Entry::ShiftTab:
        w.after->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Entry::Click: {
        auto* text = editor.findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        break;
    }
    }
}

inline void commit(Window& w, Commit how)
{
    switch (how) {
    case Commit::Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
    case Commit::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
    case Commit::ClickAway: QTest::mouseClick(w.after, Qt::LeftButton); break;
    case Commit::Close: w.widget.close(); break;
    }
}

/// Runs the whole table on one editor kind, from a date and from empty.
inline void runTable(clinictest::ScriptedDialogs& dialogs, const MakeEditor& make)
{
    for (const std::optional<QDate>& start : {std::optional<QDate>(startDate()), std::optional<QDate>()}) {
        for (const Input& input : inputs()) {
            for (Entry entry : {Entry::Tab, Entry::ShiftTab, Entry::Click}) {
                for (Commit how : {Commit::Enter, Commit::Tab, Commit::ClickAway, Commit::Close}) {
                    SCOPED_TRACE(QStringLiteral("from %1, typed %2 (%3), in by %4, left by %5")
                                     .arg(start ? start->toString(Qt::ISODate) : QStringLiteral("empty"),
                                          QString::fromLatin1(input.name), input.keys,
                                          QString::fromLatin1(entryName(entry)), QString::fromLatin1(commitName(how)))
                                     .toStdString());
                    auto window = std::make_unique<Window>();
                    const Editor editor = make(window->widget, start);
                    auto* layout = new QVBoxLayout(&window->widget);
                    layout->addWidget(window->before);
                    layout->addWidget(editor.widget);
                    layout->addWidget(window->after);
                    QWidget::setTabOrder(window->before, editor.widget);
                    QWidget::setTabOrder(editor.widget, window->after);
                    platform::EnterKeyFocus::install(&window->widget);
                    window->widget.show();
                    window->widget.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&window->widget));

                    enter(*window, *editor.widget, entry);
                    ASSERT_EQ(QApplication::focusWidget(), editor.widget);
                    dialogs.clearLog();
                    const bool reported = input.reported && how != Commit::Close;
                    if (reported)
                        dialogs.expectMessage();
                    typeKeys(QApplication::focusWidget(), input.keys);
                    commit(*window, how);

                    EXPECT_EQ(dateText(editor.stored()), dateText(input.date ? input.date : start));
                    if (how == Commit::Tab || how == Commit::Enter || how == Commit::ClickAway) {
                        EXPECT_EQ(QApplication::focusWidget(), window->after);  // the editor was left
                    }
                    const QStringList messages = dialogs.messages();
                    ASSERT_EQ(messages.size(), reported ? 1 : 0) << messages.join(u'|').toStdString();
                    if (reported) {
                        EXPECT_TRUE(messages.first().contains(input.keys.left(4))) << messages.first().toStdString();
                    }
                    if (::testing::Test::HasFailure())
                        return;  // one failing case tells enough
                }
            }
        }
    }
}

}  // namespace datetyping
