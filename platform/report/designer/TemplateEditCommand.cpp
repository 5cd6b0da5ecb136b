/*
 * Records one designer edit as two whole templates; undo hands the session the earlier template
 * and redo the later one, so no edit is ever reversed piece by piece.
 */
#include "TemplateEditCommand.h"

#include "DesignSession.h"

namespace platform::report {

TemplateEditCommand::TemplateEditCommand(DesignSession& session, ReportTemplate before, ReportTemplate after,
                                         const QString& caption)
    : QUndoCommand(caption), m_session(session), m_before(std::move(before)), m_after(std::move(after))
{
}

void TemplateEditCommand::undo()
{
    m_session.apply(m_before);
}

void TemplateEditCommand::redo()
{
    m_session.apply(m_after);
}

}  // namespace platform::report
