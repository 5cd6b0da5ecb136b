/*
 * Finds a program's start-up function by name in a fixed table and starts, stops and restarts it
 * over one installation, with a launcher that only logs what it would start or open. start stops
 * first, so one running program is held at a time. The main window is followed through a QPointer,
 * so hasEnded turns true both when it is hidden and when it is deleted.
 */
#include "ProgramHost.h"

#include <QtGlobal>

namespace monkey {

namespace {

struct ProgramEntry {
    const char* name;
    RunningProgram (*start)(const ProgramPlace&);
};

constexpr ProgramEntry kPrograms[] = {
    {"billwright", &startBillwright}, {"medicines", &startMedicines}, {"linkset", &startLinkset},
    {"statfold", &startStatfold},     {"carewick", &startCarewick},   {"framegrab", &startFramegrab},
};

}  // namespace

bool ProgramHost::QuietLauncher::startDetached(const QString& programFile)
{
    qInfo("monkey: would start %s", qPrintable(programFile));
    return true;
}

bool ProgramHost::QuietLauncher::openFolder(const QString& folder)
{
    qInfo("monkey: would open folder %s", qPrintable(folder));
    return true;
}

ProgramHost::ProgramHost(const QString& name, const QString& installation) : m_installation(installation)
{
    // A name not in the table leaves m_start null, which the assertion catches in debug builds.
    for (const ProgramEntry& entry : kPrograms)
        if (name == QLatin1String(entry.name))
            m_start = entry.start;
    Q_ASSERT(m_start);
}

ProgramHost::~ProgramHost()
{
    stop();
}

void ProgramHost::start()
{
    stop();
    m_running = m_start({m_installation, &m_launcher});
    m_window = m_running.mainWindow;
}

void ProgramHost::stop()
{
    m_running = {};
    m_window = nullptr;
}

QWidget* ProgramHost::mainWindow() const
{
    return m_window && m_window->isVisible() ? m_window.data() : nullptr;
}

bool ProgramHost::hasEnded() const
{
    return m_running.program && !mainWindow();
}

}  // namespace monkey
