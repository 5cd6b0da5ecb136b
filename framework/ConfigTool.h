#pragma once
// Starts the suite's configuration tool from the installation folder, as the
// billing and statistics programs' "系统设置" / "数据访问" commands do: the
// first of its file names found there, without arguments and without
// waiting. A missing tool or a failed start is said under the caption.
#include <QString>
#include <QStringList>

namespace platform {
class ProgramLauncher;
}

namespace framework {

/// The file names of the configuration tool, in the order tried.
QStringList ConfigToolNames();

/// True when the tool was started.
bool StartConfigTool(const QString& basePath, platform::ProgramLauncher& launcher, const QString& caption);

}  // namespace framework
