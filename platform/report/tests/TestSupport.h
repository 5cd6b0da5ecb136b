#pragma once
// Helpers of the report tests: files written into a temporary folder.
// Reading outputs back: PackageReader.h.
#include "PackageReader.h"

#include <QByteArray>
#include <QString>

namespace reporttest {

/// Writes `content` to dir/name (folders created) and returns the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& content);

}  // namespace reporttest
