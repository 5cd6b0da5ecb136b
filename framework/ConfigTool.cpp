/*
 * Tries each name of ConfigToolNames under basePath and starts the first one found, detached,
 * through the launcher. A tool that is not found, or that fails to start, is shown as a warning
 * box under the caller's caption and returns false.
 */
#include "ConfigTool.h"

#include "DialogService.h"
#include "Kt_Class.h"
#include "ProgramLauncher.h"

namespace framework {

QStringList ConfigToolNames()
{
    return {QStringLiteral("linkset"), QStringLiteral("数据访问配置")};
}

bool StartConfigTool(const QString& basePath, platform::ProgramLauncher& launcher, const QString& caption)
{
    QString program;
    for (const QString& name : ConfigToolNames()) {
        program = FindFileInFolder(basePath, name);
        if (!program.isEmpty())
            break;
    }
    auto warn = [&](const QString& text) {
        platform::dialogs().message(text, caption, platform::DialogIcon::Warning, {platform::DialogButton::Ok});
    };
    if (program.isEmpty()) {
        // Only the first file name is named here, although every name was tried.
        warn(QStringLiteral("找不到数据访问配置工具“%1”，请检查安装文件夹：\r%2").arg(ConfigToolNames().constFirst(), basePath));
        return false;
    }
    if (!launcher.startDetached(program)) {
        warn(QStringLiteral("数据访问配置工具启动失败：\r") + program);
        return false;
    }
    return true;
}

}  // namespace framework
