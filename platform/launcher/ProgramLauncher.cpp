#include "ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

class ProcessLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& programFile) override
    {
        // The tool finds its files beside itself, so it starts in its own folder.
        return QProcess::startDetached(programFile, {}, QFileInfo(programFile).absolutePath());
    }
};

}  // namespace

ProgramLauncher::~ProgramLauncher() = default;

bool ProgramLauncher::openFolder(const QString& folder)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}

ProgramLauncher& ProgramLauncher::system()
{
    static ProcessLauncher launcher;
    return launcher;
}

}  // namespace platform
