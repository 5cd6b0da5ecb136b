/*
 * Adapts a dataset to platform::Session: state reports whether the current row is new, edited or
 * stored, and settle carries out the user's answer when the window is left.
 */
#include "RowSession.h"

#include "Dataset.h"

namespace masterdata {

using platform::DatasetState;
using platform::LeaveAnswer;
using platform::SessionState;

RowSession::RowSession(platform::Dataset* rows) : m_rows(rows) {}

SessionState RowSession::state() const
{
    if (!m_rows || !m_rows->isOpen())
        return SessionState::Nothing;
    // Insert is checked before hasCurrent, so a row being inserted counts as unsaved even before
    // anything is typed.
    if (m_rows->state() == DatasetState::Insert)
        return SessionState::New;
    if (!m_rows->hasCurrent())
        return SessionState::Nothing;
    if (m_rows->state() == DatasetState::Edit && m_rows->isModified())
        return SessionState::Edited;
    return SessionState::Stored;
}

bool RowSession::settle(LeaveAnswer answer)
{
    if (!m_rows || !m_rows->isEditing())
        return true;
    // Without unsaved changes the answer is ignored: an edit that was begun is cancelled and the
    // row may be left.
    if (!hasUnsavedChanges()) {
        m_rows->cancel();
        return true;
    }
    switch (answer) {
    case LeaveAnswer::Save:
        m_rows->post();
        return true;
    case LeaveAnswer::Discard:
        m_rows->cancel();
        return true;
    case LeaveAnswer::Stay:
        break;
    }
    return false;
}

}  // namespace masterdata
