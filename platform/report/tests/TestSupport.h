#pragma once
// Helpers of the report tests: files written into a temporary folder.
// Reading outputs back: PackageReader.h.
#include "PackageReader.h"

#include "MemoryCursor.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace reporttest {

/// Writes `content` to dir/name (folders created) and returns the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& content);

/// A test print's data: three records for every dataset and field a
/// template names, and an answer for every variable. Without `texts` the
/// fields hold numbers and a variable answers its name + "值"; with them,
/// fields and variables take those texts in turn. Pictures stay empty.
struct SampleData {
    explicit SampleData(const platform::report::ReportTemplate& t, const QStringList& texts = {});

    std::map<QString, std::set<QString>> fields;
    std::vector<std::unique_ptr<platform::report::MemoryCursor>> cursors;
    platform::report::ReportSources sources;
};

}  // namespace reporttest
