#pragma once
// A console reporter that also remembers each benchmark's time per
// iteration, so a benchmark program can print "measured / baseline" ratios
// against the limits it promises.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    /// Nanoseconds of real time per iteration of the named benchmark; 0 when absent.
    double nanosPerIteration(const std::string& name) const;
    /// The named counter of the named benchmark as reported; 0 when absent.
    double counter(const std::string& name, const std::string& counterName) const;

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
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

/// Runs every registered benchmark, then prints one line per check with both
/// figures and the ratio; returns 0, or 1 when a ratio exceeds its limit.
int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks,
                  const std::vector<MemoryCheck>& memoryChecks = {});
