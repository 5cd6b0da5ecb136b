/*
 * Opens the cursor when constructed and closes it when destroyed, so each pass is paired with its
 * close, also when the loop throws.
 */
#include "CursorPass.h"

namespace platform::report {

CursorPass::CursorPass(ReportCursor& cursor) : m_cursor(cursor)
{
    m_cursor.open();
}

CursorPass::~CursorPass()
{
    m_cursor.close();
}

}  // namespace platform::report
