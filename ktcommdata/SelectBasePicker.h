#pragma once
// The work behind the SelectBase export.
#include "KtDefineTypes.h"

namespace platform {
class Connection;
}

namespace ktcommdata {

/// Checks the request, shows the picker modally and, when the user takes a
/// row, writes vKey, vName and vExtraValue1..10 (extra fields left empty get
/// nothing) and returns true. Cancel writes nothing and returns false. A bad
/// request (no connection, no table, a name that is not a column of the
/// table) throws before the picker opens. A text key comes back as text, a
/// numeric key ("N") as a number.
bool pickBaseRecord(platform::Connection** connection, framework::_SelectBase* request);

}  // namespace ktcommdata
