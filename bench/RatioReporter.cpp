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

int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks)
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
        if (m <= 0 || b <= 0) {
            std::printf("%-34s (not run)\n", name);
            continue;
        }
        const double ratio = m / b;
        if (c.limit <= 0) {  // a figure shown for comparison, with no promise
            std::printf("%-34s %12.2f %12.2f %7.2f %7s\n", name, m / 1e6, b / 1e6, ratio, "-");
            continue;
        }
        const bool ok = ratio <= c.limit;
        status |= ok ? 0 : 1;
        std::printf("%-34s %12.2f %12.2f %7.2f %7.2f %s\n", name, m / 1e6, b / 1e6, ratio, c.limit,
                    ok ? "ok" : "TOO SLOW");
    }
    return status;
}
