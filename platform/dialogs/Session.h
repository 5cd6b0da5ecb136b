#pragma once
// The shape of every record a window edits. The record's rules live in a
// window-free session; the window shows it, and before the record shown is
// left (closing, a new record, another report) asks the one question,
// DialogService::askToLeave, and hands the answer to settle(). A session
// never shows a dialog: it reports a failure by throwing, and what it
// refused is then still there to be saved again.
namespace platform {

/// What the window has on screen: no record, one as stored, a new one not
/// stored yet, a stored one with changes.
enum class SessionState { Nothing, Stored, New, Edited };

/// The answer to "save before leaving?": 是 saves, 否 discards, 取消 stays.
enum class LeaveAnswer { Save, Discard, Stay };

class Session {
public:
    virtual ~Session() = default;

    virtual SessionState state() const = 0;
    /// True for a new record and for a stored one with changes: the record
    /// shown may not be left without the question.
    bool hasUnsavedChanges() const
    {
        const SessionState s = state();
        return s == SessionState::New || s == SessionState::Edited;
    }
    /// Before the record shown is left: Save stores it, Discard drops the
    /// changes, Stay keeps them. True when the record may be left (always
    /// without unsaved changes). A store that fails or is refused throws,
    /// the changes kept.
    virtual bool settle(LeaveAnswer answer) = 0;

protected:
    Session() = default;
    Session(const Session&) = default;
    Session& operator=(const Session&) = default;
};

}  // namespace platform
