#pragma once
// Brackets one pass over a cursor: open() now, close() (the owner's
// position restored) when the pass ends, also by an exception.
#include "ReportCursor.h"

namespace platform::report {

class CursorPass {
public:
    explicit CursorPass(ReportCursor& cursor);
    ~CursorPass();
    CursorPass(const CursorPass&) = delete;
    CursorPass& operator=(const CursorPass&) = delete;

private:
    ReportCursor& m_cursor;
};

}  // namespace platform::report
