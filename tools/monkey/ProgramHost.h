#pragma once
// Runs one program of the suite inside the exerciser's process: started by
// its real start-up function over the scratch installation, with a launcher
// that starts nothing (it only says what it was asked for), and started
// again when the clerk has closed its main window.
#include "ProgramStart.h"

#include "ProgramLauncher.h"

#include <QPointer>
#include <QWidget>

namespace monkey {

class ProgramHost {
public:
    /// name: one of MonkeyOptions::programNames(); installation ends in "/".
    ProgramHost(const QString& name, const QString& installation);
    ~ProgramHost();

    void start();
    /// Ends the program: its main window and data module are released.
    void stop();
    /// The main window while the program runs and shows it.
    QWidget* mainWindow() const;
    /// The program was started and its main window has since been closed.
    bool hasEnded() const;

private:
    class QuietLauncher final : public platform::ProgramLauncher {
    public:
        bool startDetached(const QString& programFile) override;
        bool openFolder(const QString& folder) override;
    };

    RunningProgram (*m_start)(const ProgramPlace&) = nullptr;
    QString m_installation;
    QuietLauncher m_launcher;
    RunningProgram m_running;
    QPointer<QWidget> m_window;
};

}  // namespace monkey
