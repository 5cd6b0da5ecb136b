#pragma once
// One step of the designer's undo history: the whole template before and
// after the step. Templates are a few kilobytes, so keeping both is cheaper
// and surer than undoing each kind of edit by hand.
#include "ReportTemplate.h"

#include <QUndoCommand>

namespace platform::report {

class DesignSession;

class TemplateEditCommand : public QUndoCommand {
public:
    TemplateEditCommand(DesignSession& session, ReportTemplate before, ReportTemplate after, const QString& caption);

    void undo() override;
    void redo() override;

private:
    DesignSession& m_session;
    ReportTemplate m_before;
    ReportTemplate m_after;
};

}  // namespace platform::report
