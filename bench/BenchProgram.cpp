/*
 * Sets up the program's main window and data module on a bench database for the window benchmarks
 * to run inside, and sums what the open datasets of a window hold in memory into a benchmark's
 * counters.
 */
#include "BenchProgram.h"

#include "BaseVersion.h"
#include "Connection.h"
#include "Dataset.h"
#include "ProgramStartup.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

#include <QFileInfo>

BenchProgram::BenchProgram(const QString& path)
{
    m_mdi = std::make_unique<framework::TFrm_BaseMDI>(framework::BaseVersion::V1, nullptr, QFileInfo(path).path());
    // The network connection string takes the local one, so both name the same database.
    m_mdi->sNetConnectionString = m_mdi->sLocalConnectionString;
    m_dataModule = framework::CreateDataModuleFor(*m_mdi);
    m_dataModule->Conn_Main->open();
}

BenchProgram::~BenchProgram()
{
    m_dataModule.reset();
    m_mdi.reset();
    framework::DMain = nullptr;
    framework::Frm_MDI = nullptr;
}

void CountDatasetMemory(benchmark::State& state, const QObject& window)
{
    std::size_t rows = 0;
    std::size_t read = 0;
    platform::RowStore::Footprint total;
    for (const platform::Dataset* ds : window.findChildren<platform::Dataset*>()) {
        if (!ds->isOpen())
            continue;
        rows += std::size_t(ds->recordCount());
        read += std::size_t(ds->recordCount() - ds->unreadCount());
        const platform::RowStore::Footprint f = ds->footprint();
        total.held += f.held;
        total.values += f.values;
    }
    // With no open rows the per-row counters are 0 rather than a division by zero; 200 rows
    // holding 40000 bytes give 200 B/row.
    const double perRow = rows ? 1.0 / double(rows) : 0.0;
    state.counters["rows"] = double(rows);
    state.counters["rows_read"] = double(read);
    state.counters["held_B/row"] = double(total.held) * perRow;
    state.counters["values_B/row"] = double(total.values) * perRow;
    state.counters["held_MB"] = double(total.held) / (1024.0 * 1024.0);
}
