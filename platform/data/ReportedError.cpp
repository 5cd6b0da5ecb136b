/*
 * True only for an exception that also derives from ReportedMark and was constructed as reported.
 */
#include "ReportedError.h"

namespace platform {

bool alreadyReported(const std::exception& error)
{
    const auto* mark = dynamic_cast<const ReportedMark*>(&error);
    return mark && mark->reported();
}

}  // namespace platform
