#pragma once
// The row a grid or editor window is typing, as a session: a window that
// edits rows asks before it drops one (closing, or leaving it otherwise),
// instead of dropping what was typed without a word.
//
//     RowSession row(Qry_Base);
//     if (!framework::LeaveSession(row, QStringLiteral("数据")))
//         event->ignore();
#include "Session.h"

namespace platform {
class Dataset;
}

namespace masterdata {

class RowSession : public platform::Session {
public:
    /// rows: not owned; may be null (nothing to leave then).
    explicit RowSession(platform::Dataset* rows);

    /// Nothing: no open dataset or no row; New: a row being inserted
    /// (unsaved even before anything is typed); Edited: a row being edited
    /// with changes; Stored otherwise (an edit begun without a change too).
    platform::SessionState state() const override;
    /// Save posts the row (a refused or failed post throws, the row still
    /// being edited), Discard cancels it, Stay keeps it. Without unsaved
    /// changes an edit begun is cancelled, and the row may be left.
    bool settle(platform::LeaveAnswer answer) override;

private:
    platform::Dataset* m_rows;
};

}  // namespace masterdata
