/*
 * Numbers each engine from one atomic counter, starting at 1, and reads the CLINIC_SQL_ENGINE
 * switch without regard to case.
 */
#include "SqlEngine.h"

#include <QtGlobal>

#include <atomic>

namespace platform {

namespace {
std::atomic<quint64> g_serials{0};
}  // namespace

SqlEngine::SqlEngine() : m_serial(++g_serials) {}

bool qtEngineRequested()
{
    return qEnvironmentVariable("CLINIC_SQL_ENGINE").compare(QLatin1String("qt"), Qt::CaseInsensitive) == 0;
}

}  // namespace platform
