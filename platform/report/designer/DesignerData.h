#pragma once
// What the window opening the designer answers: the variables its report
// asks it for, and its datasets with their fields. The designer lists them
// to insert and previews with the window's report.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform::report {

class Report;

struct DesignerData {
    QStringList variables;
    std::vector<std::pair<QString, QStringList>> datasets;  ///< name, its fields
    /// The window's report, bound to its data; previews use it. May be null.
    Report* report = nullptr;
};

}  // namespace platform::report
