/*
 * Finds a band by kind with a linear scan, giving the first match or nullptr.
 */
#include "ReportTemplate.h"

namespace platform::report {

const Band* ReportTemplate::band(BandKind kind) const
{
    for (const Band& b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

}  // namespace platform::report
