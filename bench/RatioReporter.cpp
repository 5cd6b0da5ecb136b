#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <sstream>

bool RatioReporter::ReportContext(const Context& context)
{
    // The names of later rounds line up with the first ones; at least as wide
    // as the longest a round may report.
    constexpr std::size_t kNameWidth = 44;
    if (m_contextShown) {
        name_field_width_ = std::max({name_field_width_, context.name_field_width, kNameWidth});
        return true;
    }
    m_contextShown = true;
    // The context goes where errors go, which a pass that may match nothing
    // holds back; this is no error.
    std::ostream& errors = GetErrorStream();
    SetErrorStream(&std::cerr);
    const bool go = ConsoleReporter::ReportContext(context);
    SetErrorStream(&errors);
    name_field_width_ = std::max(name_field_width_, kNameWidth);
    return go;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration)
            continue;
        Figures figures;
        if (!run.error_occurred && run.iterations > 0) {
            figures.nanosPerIteration = run.real_accumulated_time * 1e9 / double(run.iterations);
            figures.cpuNanosPerIteration = run.cpu_accumulated_time * 1e9 / double(run.iterations);
        }
        for (const auto& [counterName, value] : run.counters)
            figures.counters[counterName] = value.value;
        m_runs[run.benchmark_name()].push_back(std::move(figures));
    }
}

const std::vector<RatioReporter::Figures>& RatioReporter::runsOf(const std::string& name) const
{
    static const std::vector<Figures> none;
    for (const auto& [key, runs] : m_runs)
        if (key == name || key.rfind(name + "/", 0) == 0)
            return runs;
    return none;
}

namespace {

/// A regular expression (as --benchmark_filter reads it) matching exactly
/// the named benchmarks and their arguments' variants.
std::string exactly(const std::vector<std::string>& names)
{
    std::string alternatives;
    for (const std::string& name : names) {
        if (!alternatives.empty())
            alternatives += '|';
        for (const char c : name) {
            if (std::string_view("\\.[]{}()*+?^$|").find(c) != std::string_view::npos)
                alternatives += '\\';
            alternatives += c;
        }
    }
    return "^(" + alternatives + ")(/.*)?$";
}

/// Whether the command line's --benchmark_filter lets the named benchmark run.
class Filter {
public:
    explicit Filter(std::string pattern)
    {
        if (pattern.empty() || pattern == "." || pattern == "all")
            return;
        m_given = true;
        if (pattern.front() == '-') {
            m_negative = true;
            pattern.erase(0, 1);
        }
        try {
            m_pattern = std::regex(pattern, std::regex::extended);
        } catch (const std::regex_error&) {
            m_given = false;  // the library says what is wrong with it
        }
    }
    bool given() const { return m_given; }
    bool admits(const std::string& name) const
    {
        return !m_given || std::regex_search(name, m_pattern) != m_negative;
    }

private:
    bool m_given = false;
    bool m_negative = false;
    std::regex m_pattern;
};

/// Runs the benchmarks the filter matches; an error stream's complaint that
/// nothing matched is kept back (a program whose every benchmark is compared
/// has none left for the first pass).
void runQuietlyWhenNone(RatioReporter& reporter, const std::string& pattern)
{
    std::ostringstream held;
    std::ostream& errors = reporter.GetErrorStream();
    reporter.SetErrorStream(&held);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter, pattern);
    reporter.SetErrorStream(&errors);
    if (ran > 0)
        errors << held.str() << std::flush;
}

int roundsWanted()
{
    const char* text = std::getenv("CLINIC_BENCH_ROUNDS");
    const int rounds = text ? std::atoi(text) : kRatioRounds;
    return rounds > 0 ? rounds : kRatioRounds;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The last `count` runs' times (the rounds come after any first pass),
/// processor or real; 0 where a run failed.
std::vector<double> roundTimes(const std::vector<RatioReporter::Figures>& runs, std::size_t count, bool processor)
{
    std::vector<double> times;
    for (std::size_t i = runs.size() > count ? runs.size() - count : 0; i < runs.size(); ++i)
        times.push_back(processor ? runs[i].cpuNanosPerIteration : runs[i].nanosPerIteration);
    return times;
}

/// The same for a counter of the runs.
std::vector<double> roundCounters(const std::vector<RatioReporter::Figures>& runs, const std::string& counter,
                                  std::size_t count)
{
    std::vector<double> values;
    for (std::size_t i = runs.size() > count ? runs.size() - count : 0; i < runs.size(); ++i) {
        const auto it = runs[i].counters.find(counter);
        values.push_back(it == runs[i].counters.end() ? 0.0 : it->second);
    }
    return values;
}

/// One line: the name, both figures, the median ratio with its spread and
/// its limit; false when over it.
bool printRatio(int width, const char* name, const std::vector<double>& measured, const std::vector<double>& baseline,
                double scale, double limit, const char* over)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(measured.size(), baseline.size()); ++i)
        if (measured[i] > 0 && baseline[i] > 0)
            ratios.push_back(measured[i] / baseline[i]);
    if (ratios.empty()) {
        std::printf("%-*s (not run)\n", width, name);
        return true;
    }
    const double ratio = median(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char spread[32];
    std::snprintf(spread, sizeof spread, "%.2f-%.2f", *low, *high);
    const double m = median(measured) / scale;
    const double b = median(baseline) / scale;
    if (limit <= 0) {  // a figure shown for comparison, with no promise
        std::printf("%-*s %12.2f %12.2f %7.2f %11s %7s\n", width, name, m, b, ratio, spread, "-");
        return true;
    }
    const bool ok = ratio <= limit;
    std::printf("%-*s %12.2f %12.2f %7.2f %11s %7.2f %s\n", width, name, m, b, ratio, spread, limit,
                ok ? "ok" : over);
    return ok;
}

}  // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks,
                  const std::vector<MemoryCheck>& memoryChecks)
{
    // Short runs, many rounds: two runs side by side share the machine's
    // load best when they are short. A benchmark's own MinTime and the
    // command line's --benchmark_min_time still win.
    std::vector<char*> arguments(argv, argv + argc);
    char shortRuns[] = "--benchmark_min_time=0.2";
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), shortRuns);
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&argumentCount, arguments.data());
    const Filter filter(benchmark::GetBenchmarkFilter());
    const int rounds = roundsWanted();

    // The checks the filter leaves, and the benchmarks they compare.
    std::vector<const RatioCheck*> compared;
    std::vector<std::string> comparedNames;
    for (const RatioCheck& c : checks) {
        const bool both = filter.admits(c.measured) && (!c.baselineCounter.empty() || filter.admits(c.baseline));
        if (!both)
            continue;
        compared.push_back(&c);
        for (const std::string* name : {&c.measured, &c.baseline}) {
            if (!name->empty() && (name == &c.measured || c.baselineCounter.empty())
                && std::find(comparedNames.begin(), comparedNames.end(), *name) == comparedNames.end())
                comparedNames.push_back(*name);
        }
    }

    RatioReporter reporter;
    // First the benchmarks no check compares (with a filter: every one it
    // matches, a first look that the rounds do not count).
    std::string firstPass = benchmark::GetBenchmarkFilter();
    if (!filter.given()) {
        firstPass = comparedNames.empty() ? "." : "-";  // "-": all but those that follow
        if (!comparedNames.empty())
            firstPass.append(exactly(comparedNames));
    }
    runQuietlyWhenNone(reporter, firstPass);

    // Then the rounds: each check's two side by side, the first of them
    // turned every round, every benchmark once a round.
    for (int round = 0; round < rounds && !comparedNames.empty(); ++round) {
        // Runs before the round, by the names the checks use ("BM_X" and
        // "BM_X/A" may name one benchmark).
        std::map<std::string, std::size_t> before;
        for (const std::string& name : comparedNames)
            before[name] = reporter.runsOf(name).size();
        for (const RatioCheck* c : compared) {
            std::vector<std::string> pair{c->measured};
            if (c->baselineCounter.empty())
                pair.push_back(c->baseline);
            if (round % 2)
                std::reverse(pair.begin(), pair.end());
            for (const std::string& name : pair)
                if (reporter.runsOf(name).size() == before[name])
                    runQuietlyWhenNone(reporter, exactly({name}));
        }
    }
    benchmark::Shutdown();

    int status = 0;
    const auto roundCount = static_cast<std::size_t>(rounds);
    const auto labelOf = [](const RatioCheck& c) {
        std::string label = c.label.empty() ? c.measured : c.label;
        if (!c.baselineCounter.empty())
            label.append(" *");
        return label;
    };
    // The names' column is as wide as the longest name, so the figures line up.
    std::size_t width = 34;
    for (const RatioCheck* c : compared)
        width = std::max(width, labelOf(*c).size());
    for (const MemoryCheck& c : memoryChecks)
        width = std::max(width, c.benchmark.size());
    const int w = static_cast<int>(width);
    std::printf("\n%-*s %12s %12s %7s %11s %7s   (medians of %d interleaved rounds; * real time)\n", w,
                "measured / baseline", "measured ms", "baseline ms", "ratio", "spread", "limit", rounds);
    for (const RatioCheck* c : compared) {
        const auto& measuredRuns = reporter.runsOf(c->measured);
        const bool processor = c->baselineCounter.empty();
        const std::string label = labelOf(*c);
        const std::vector<double> m = roundTimes(measuredRuns, roundCount, processor);
        const std::vector<double> b = processor ? roundTimes(reporter.runsOf(c->baseline), roundCount, processor)
                                                : roundCounters(measuredRuns, c->baselineCounter, roundCount);
        const char* name = label.c_str();
        status |= printRatio(w, name, m, b, 1e6, c->limit, "TOO SLOW") ? 0 : 1;
    }
    if (memoryChecks.empty())
        return status;
    std::printf("\n%-*s %12s %12s %7s %11s %7s\n", w, "held / values", "held B/row", "values B/row", "ratio",
                "spread", "limit");
    for (const MemoryCheck& c : memoryChecks) {
        const auto& runs = reporter.runsOf(c.benchmark);
        const std::vector<double> held = roundCounters(runs, kHeldPerRow, roundCount);
        const std::vector<double> values = roundCounters(runs, kValuesPerRow, roundCount);
        status |= printRatio(w, c.benchmark.c_str(), held, values, 1, c.limit, "TOO LARGE") ? 0 : 1;
    }
    return status;
}
