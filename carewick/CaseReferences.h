#pragma once
// Keys other rows refer to: a patient's guidance and check rows, a city's
// counties, a county's patients, a level's patients. Such a key cannot be
// deleted or changed: the freed key would be drawn again and hand the old
// rows to the next record.
#include <QString>
#include <QVariant>

namespace platform {
class Connection;
}

namespace carewick {

enum class CaseKeyKind { Patient, City, County, Level };

/// Why the key cannot be deleted or changed; "" when nothing refers to it.
QString WhyKeyInUse(platform::Connection& connection, CaseKeyKind kind, const QVariant& key);

}  // namespace carewick
