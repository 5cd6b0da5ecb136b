#pragma once
// Starts another program by its file, without arguments and without waiting
// for it, as the main window does for the configuration tool. The system
// launcher starts a detached process; tests give a launcher of their own
// that records what was asked for.
#include <QString>

namespace platform {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher();

    /// Starts the program file; false when it could not be started.
    virtual bool startDetached(const QString& programFile) = 0;
    /// Opens a folder in the desktop's file manager; false when it could not.
    virtual bool openFolder(const QString& folder);

    /// Starts real processes (QProcess::startDetached).
    static ProgramLauncher& system();
};

}  // namespace platform
