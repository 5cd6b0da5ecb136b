#pragma once
// A console reporter that also remembers each run of every benchmark (its
// time per iteration and its counters), and the driver that runs a
// benchmark program's comparisons in interleaved rounds and prints each
// "measured / baseline" ratio against the limit it promises.
//
// One run of a benchmark and one of its baseline on a shared machine can
// differ by a third from the next pair, whichever order they ran in. So each
// comparison runs in rounds (measured, baseline; then baseline, measured; …),
// a ratio is taken in every round from the two runs that stood side by side,
// and the figure judged is the median of those ratios, printed with their
// spread (lowest–highest). The times compared are the processor time of the
// benchmark's thread: on a machine with more work than cores, real time
// mostly counts the waits for a core, which fall on either side at random.
// A check whose baseline is a counter of the measured benchmark (real
// nanoseconds taken in the same iterations, or a fixed limit) compares real
// time, as do benchmarks that time other processes that way.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    /// One run of a benchmark as reported.
    struct Figures {
        double nanosPerIteration = 0;     ///< real time
        double cpuNanosPerIteration = 0;  ///< the benchmark thread's processor time
        std::map<std::string, double> counters;
    };

    /// Prints the machine's context once, however many rounds report.
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    /// Every run of the named benchmark (a name stands for its arguments'
    /// variants too: "BM_X" finds "BM_X/SqliteEngine"), in the order they ran.
    const std::vector<Figures>& runsOf(const std::string& name) const;

private:
    bool m_contextShown = false;
    std::map<std::string, std::vector<Figures>> m_runs;
};

struct RatioCheck {
    std::string measured;
    std::string baseline;
    double limit;  ///< 0: printed beside the others, not limited
    /// When set, the baseline is this counter of the measured benchmark
    /// (nanoseconds per iteration), taken in the same iterations, so a
    /// machine's changing load weighs on both sides alike.
    std::string baselineCounter = {};
    /// Printed instead of the measured benchmark's name when set (a second
    /// line for one benchmark against another baseline).
    std::string label = {};
};

/// The counters a benchmark sets for the memory its datasets hold: the bytes
/// held per row and the bytes of the values themselves per row.
inline constexpr const char* kHeldPerRow = "held_B/row";
inline constexpr const char* kValuesPerRow = "values_B/row";

/// The bytes a benchmark's datasets hold per row against the bytes of their
/// values, both counted in the same runs, judged as a ratio.
struct MemoryCheck {
    std::string benchmark;
    double limit;
};

/// The rounds each comparison runs in unless CLINIC_BENCH_ROUNDS says otherwise.
inline constexpr int kRatioRounds = 15;

/// Runs (each for 0.2 s at least unless it or --benchmark_min_time asks
/// for more) the registered benchmarks that no check compares once, then the
/// checks' benchmarks in kRatioRounds interleaved rounds (each benchmark once
/// a round, a check's two side by side, their order turned every round);
/// then prints one line per check with both figures (medians), the median
/// ratio and its spread. --benchmark_filter limits both to the benchmarks it
/// matches (a check runs when it matches both of its benchmarks). Returns 0,
/// or 1 when a median ratio exceeds its limit.
int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks,
                  const std::vector<MemoryCheck>& memoryChecks = {});
