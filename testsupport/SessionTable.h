#pragma once
// The table every session passes: from each state the record shown can be
// in, each command with each answer to the question it asks, what the
// session is in, shows and has stored afterwards. The answer is queued in
// the dialog script, so a row whose command asks nothing (None) fails when
// a question comes, and one that expects a question fails when none does.
//
//     const clinictest::SessionRow<Command> rows[] = {
//         {SessionState::Edited, Command::Close, DialogButton::Cancel, SessionState::Edited, "乙改", kBoth, false},
//     };
//     clinictest::SessionTable<Command> table{dialogs, setUp, run, state, shown, stored};
//     table.check(rows);
#include "ScriptedDialogService.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

namespace clinictest {

inline const char* nameOf(platform::SessionState state)
{
    switch (state) {
    case platform::SessionState::Nothing:
        return "Nothing";
    case platform::SessionState::Stored:
        return "Stored";
    case platform::SessionState::New:
        return "New";
    case platform::SessionState::Edited:
        return "Edited";
    }
    return "?";
}

inline const char* nameOf(platform::DialogButton button)
{
    switch (button) {
    case platform::DialogButton::Yes:
        return "是";
    case platform::DialogButton::No:
        return "否";
    case platform::DialogButton::Cancel:
        return "取消";
    default:
        return "no question";
    }
}

template <typename Command>
struct SessionRow {
    platform::SessionState from;
    Command command;
    platform::DialogButton answer;  ///< pressed at the command's question; None: it asks none
    platform::SessionState after;
    const char* shown;              ///< what the window shows afterwards
    const char* stored;             ///< what the database holds afterwards
    bool leaves = true;             ///< commands that leave the record: whether it may be left
};

template <typename Command>
struct SessionTable {
    using Row = SessionRow<Command>;

    platform::ScriptedDialogService& dialogs;
    /// Makes a fresh session and brings it into row.from.
    std::function<void(const Row&)> setUp;
    /// Runs the command (its question answered from the script); returns
    /// whether the record may be left (true for commands that do not leave).
    std::function<bool(const Row&)> run;
    std::function<platform::SessionState()> state;
    std::function<QString()> shown;
    std::function<QString()> stored;
    /// Names a command in a failure's trace.
    std::function<std::string(Command)> commandName = [](Command c) { return std::to_string(int(c)); };

    void check(std::span<const Row> rows) const
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string("from ") + nameOf(row.from) + ", command " + commandName(row.command) + ", answer "
                         + nameOf(row.answer));
            setUp(row);
            ASSERT_EQ(state(), row.from) << "the set-up did not reach the row's state";
            dialogs.clearLog();
            if (row.answer != platform::DialogButton::None)
                dialogs.answerMessage(row.answer);
            const bool leaves = run(row);
            EXPECT_EQ(dialogs.pendingAnswers(), 0) << "the command asked no question";
            EXPECT_EQ(nameOf(state()), std::string(nameOf(row.after)));
            EXPECT_EQ(shown(), QString::fromUtf8(row.shown));
            EXPECT_EQ(stored(), QString::fromUtf8(row.stored));
            EXPECT_EQ(leaves, row.leaves);
            while (dialogs.pendingAnswers() > 0)  // a question missed must not answer the next row's
                dialogs.message({}, {}, platform::DialogIcon::None, {});
        }
    }
};

}  // namespace clinictest
