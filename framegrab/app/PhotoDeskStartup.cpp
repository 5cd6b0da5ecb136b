#include "PhotoDeskStartup.h"

#include "ApplicationSetup.h"
#include "DatabaseCheck.h"
#include "PhotoFiles.h"

#include <QApplication>

namespace framegrab {

std::unique_ptr<TFrm_main> StartPhotoDesk(TFrm_main::Environment environment)
{
    QApplication::setApplicationName(QStringLiteral("澄川软件"));
    framework::PrepareApplication();
    // The desk writes backups of its own (备份数据): a damaged database is
    // restored from the newest of them.
    framework::SetProgramBackupFolder(PhotoFiles(environment.programFolder).backupFolder());
    auto window = std::make_unique<TFrm_main>(std::move(environment));
    window->show();
    // Without a window manager nothing activates a new window by itself.
    window->activateWindow();
    return window;
}

}  // namespace framegrab
