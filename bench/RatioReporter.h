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

private:
    std::map<std::string, double> m_times;
};

struct RatioCheck {
    std::string measured;
    std::string baseline;
    double limit;  ///< 0: printed beside the others, not limited
};

/// Runs every registered benchmark, then prints one line per check with both
/// figures and the ratio; returns 0, or 1 when a ratio exceeds its limit.
int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks);
