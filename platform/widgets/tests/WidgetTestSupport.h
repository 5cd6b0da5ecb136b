#pragma once
// Shared pieces of the widget tests: a small SQLite table opened through
// platform::Connection and the strict dialog script (the QApplication is the
// test program's, see testsupport/).
#include "Dataset.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace widgettest {

/// Items: three rows with a hidden key, a read-only column and money.
inline const char* kItemsSchema = R"(
create table Items (nID integer primary key autoincrement, sID text collate nocase unique,
  sName text collate nocase, sType text, nPrice real, nCount real, lEnable boolean,
  dDate datetime, sComment longtext);
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00001', 'Aspirin', 'T1', 1234.5, 2, 1, '2024-03-01 08:30:00', 'first');
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00002', 'Bandage', 'T2', -2, 1, 0, null, null);
insert into Items (sID, sName, sType, nPrice, nCount, lEnable, dDate, sComment) values
  ('00003', 'Cotton', 'T9', null, 3, null, '2024-03-02 00:00:00', '');
create table Types (sID text collate nocase primary key, sName text);
insert into Types (sID, sName) values ('T1', 'Tablets');
insert into Types (sID, sName) values ('T2', 'Dressings');
)";

/// A fixture with the database, an open Items dataset and a dialog service
/// that treats every unplanned dialog as a failure.
struct WidgetTest : ::testing::Test {
    clinictest::TestDb db{QString::fromUtf8(kItemsSchema)};
    clinictest::ScriptedDialogs dialogs;
    platform::Dataset items{&db.conn};

    WidgetTest()
    {
        items.setSql(QStringLiteral("select * from Items order by sID"));
        items.open();
    }

    QVariant stored(const QString& column, const QString& id)
    {
        return db.scalar(QStringLiteral("select %1 from Items where sID = :id").arg(column), {{QStringLiteral("id"), id}});
    }
};

/// The ways a clerk leaves an editor after typing into it.
enum class Leave { Enter, Tab, ClickAway, CloseWindow };

inline const char* leaveName(Leave l)
{
    switch (l) {
    case Leave::Enter: return "Enter";
    case Leave::Tab: return "Tab";
    case Leave::ClickAway: return "ClickAway";
    case Leave::CloseWindow: return "CloseWindow";
    }
    return "";
}

inline QWidget* focused() { return QApplication::focusWidget(); }

/// Types text key by key into the widget that has the focus then (the first
/// key may open a cell's editor); a full-width character comes as the text
/// of a key press, as an input method may send it. Empty text is a
/// Backspace, which clears a selected text.
inline void typeText(const QString& text)
{
    if (text.isEmpty()) {
        QTest::keyClick(focused(), Qt::Key_Backspace);
        return;
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(focused(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// Leaves the focused editor: a key, a click on clickTarget, or closing window.
inline void leaveEditor(Leave how, QWidget* clickTarget, QWidget* window)
{
    switch (how) {
    case Leave::Enter: QTest::keyClick(focused(), Qt::Key_Return); break;
    case Leave::Tab: QTest::keyClick(focused(), Qt::Key_Tab); break;
    case Leave::ClickAway: QTest::mouseClick(clickTarget, Qt::LeftButton); break;
    case Leave::CloseWindow: window->close(); break;
    }
}

}  // namespace widgettest
