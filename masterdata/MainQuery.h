#pragma once
// A query of a window on the data module's main connection (none while
// there is no data module), named for findChild.
#include <QString>

class QObject;

namespace platform {
class Dataset;
}

namespace masterdata {

platform::Dataset* NewMainQuery(const QString& name, QObject* parent, const QString& sql = QString());

/// Reads an open query again (staying on its record), or opens a closed one.
void OpenOrRequery(platform::Dataset* query);

}  // namespace masterdata
