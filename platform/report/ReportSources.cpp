/*
 * Looks up a named cursor by a case-insensitive linear scan, where the first match wins if names
 * repeat.
 */
#include "ReportSources.h"

namespace platform::report {

ReportCursor* ReportSources::cursor(const QString& name) const
{
    for (const Named& n : cursors) {
        if (n.name.compare(name, Qt::CaseInsensitive) == 0)
            return n.cursor;
    }
    return nullptr;
}

}  // namespace platform::report
