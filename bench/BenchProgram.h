#pragma once
// The main window and data module that the program's windows expect, made
// on a bench database, and what the open datasets of a window hold in memory.
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>

class QObject;

namespace framework {
class TDMain;
class TFrm_BaseMDI;
}  // namespace framework

/// Frm_MDI and DMain on the database at path, its main connection open;
/// both are taken down again when it goes.
class BenchProgram {
public:
    explicit BenchProgram(const QString& path);
    ~BenchProgram();
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

private:
    std::unique_ptr<framework::TFrm_BaseMDI> m_mdi;
    std::unique_ptr<framework::TDMain> m_dataModule;
};

/// Sets counters on the benchmark for the open datasets among the window's
/// children: rows, the rows read of them (a list read in pages reads the
/// rows shown), the bytes they hold per row and the bytes of the values
/// per row, so the output shows how memory grows with the data.
void CountDatasetMemory(benchmark::State& state, const QObject& window);
