#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
            m_times[run.benchmark_name()] = run.real_accumulated_time * 1e9 / double(run.iterations);
            for (const auto& [counterName, value] : run.counters)
                m_counters[run.benchmark_name()][counterName] = value.value;
        }
    }
}

double RatioReporter::nanosPerIteration(const std::string& name) const
{
    for (const auto& [key, value] : m_times)
        if (key == name || key.rfind(name + "/", 0) == 0)
            return value;
    return 0.0;
}

double RatioReporter::counter(const std::string& name, const std::string& counterName) const
{
    for (const auto& [key, counters] : m_counters) {
        if (key == name || key.rfind(name + "/", 0) == 0) {
            const auto it = counters.find(counterName);
            return it == counters.end() ? 0.0 : it->second;
        }
    }
    return 0.0;
}

namespace {

/// One line: the name, both figures, their ratio and its limit; false when over it.
bool printRatio(const char* name, double measured, double baseline, double scale, double limit, const char* over)
{
    if (measured <= 0 || baseline <= 0) {
        std::printf("%-34s (not run)\n", name);
        return true;
    }
    const double ratio = measured / baseline;
    if (limit <= 0) {  // a figure shown for comparison, with no promise
        std::printf("%-34s %12.2f %12.2f %7.2f %7s\n", name, measured / scale, baseline / scale, ratio, "-");
        return true;
    }
    const bool ok = ratio <= limit;
    std::printf("%-34s %12.2f %12.2f %7.2f %7.2f %s\n", name, measured / scale, baseline / scale, ratio, limit,
                ok ? "ok" : over);
    return ok;
}

}  // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks,
                  const std::vector<MemoryCheck>& memoryChecks)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    std::printf("\n%-34s %12s %12s %7s %7s\n", "measured / baseline", "measured ms", "baseline ms", "ratio", "limit");
    for (const RatioCheck& c : checks) {
        const char* name = c.label.empty() ? c.measured.c_str() : c.label.c_str();
        const double m = reporter.nanosPerIteration(c.measured);
        const double b = c.baselineCounter.empty() ? reporter.nanosPerIteration(c.baseline)
                                                   : reporter.counter(c.measured, c.baselineCounter);
        status |= printRatio(name, m, b, 1e6, c.limit, "TOO SLOW") ? 0 : 1;
    }
    if (memoryChecks.empty())
        return status;
    std::printf("\n%-34s %12s %12s %7s %7s\n", "held / values", "held B/row", "values B/row", "ratio", "limit");
    for (const MemoryCheck& c : memoryChecks) {
        const double held = reporter.counter(c.benchmark, kHeldPerRow);
        const double values = reporter.counter(c.benchmark, kValuesPerRow);
        status |= printRatio(c.benchmark.c_str(), held, values, 1, c.limit, "TOO LARGE") ? 0 : 1;
    }
    return status;
}
