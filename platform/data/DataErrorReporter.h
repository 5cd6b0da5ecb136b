#pragma once
// Where the data layer reports a failure that no caller is there to catch:
// work it does on its own from a signal (a detail following its master).
// The programs show it in a message box; until one is installed it goes to
// the log.
#include <QString>

#include <functional>

namespace platform {

using DataErrorReporter = std::function<void(const QString& message)>;

/// Installs the reporter; an empty one restores the log.
void setDataErrorReporter(DataErrorReporter reporter);
void reportDataError(const QString& message);

}  // namespace platform
