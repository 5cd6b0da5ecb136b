// Start-up of the six programs, each in a demo installation made by the
// installation builder once per run:
//   process start -> main window shown and its first activation done
//     <= 1.3x a bare QMainWindow + QMdiArea program showing one Chinese menu
//        and status message, started the same way (bare_mdi_main.cpp
//        --chinese-text: its window maximised, as the programs' are)
// Every iteration starts a real process (posix_spawn) with the offscreen
// platform, the splash's wait set to zero (CLINIC_SPLASH_MILLISECONDS=0) and
// CLINIC_QUIT_WHEN_STARTED=1, so the program prints "started" once its main
// window's first activation has run (StartupNotice.h) and then quits. The
// clock stops when that line arrives; the program's exit is not timed.
// Each iteration starts the bare program, without and with text, right
// before the program measured, and the ratios are taken against those
// starts (the machine's load changes over a run). The ratio to the
// text-less window is printed too; it is not limited, since that window
// never pays for a first text.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "InstallationBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

/// A program that has not said "started" by then is stopped and reported.
constexpr int kStartTimeoutMs = 30000;

struct DemoInstallation {
    QTemporaryDir dir;

    DemoInstallation()
    {
        InstallationBuilder builder(dir.path());
        builder.setProgramsDir(QStringLiteral(CLINIC_BUILD_DIR));
        builder.setDemoData(true);
        builder.build();
    }
};

DemoInstallation& demo()
{
    static DemoInstallation installation;
    return installation;
}

/// The benchmark's environment: the caller's, with the three settings of a timed start.
std::vector<std::string> startEnvironment()
{
    const std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "CLINIC_SPLASH_MILLISECONDS=0",
                                               "CLINIC_QUIT_WHEN_STARTED=1"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& s : settings)
            replaced = replaced || entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

struct StartResult {
    double seconds = 0;
    std::string error;
};

/// Starts the executable in its own folder and waits for its "started" line;
/// then waits (untimed) for it to end.
StartResult timeOneStart(const std::string& executable, const std::string& argument, const std::vector<char*>& envp)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {0, std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string folder = executable.substr(0, executable.rfind('/'));
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv = {const_cast<char*>(executable.c_str())};
    if (!argument.empty())
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {0, executable + ": " + std::strerror(spawned)};
    }
    std::string seen;
    StartResult result;
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, kStartTimeoutMs) <= 0) {
            result.error = executable + " did not report its start";
            kill(pid, SIGKILL);
            break;
        }
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            result.error = executable + " ended without reporting its start";
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("started\n") != std::string::npos) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
    }
    // The program's end: its standard output closes; one that hangs is stopped.
    for (char buffer[256];;) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, kStartTimeoutMs) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (read(out[0], buffer, sizeof buffer) <= 0)
            break;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

std::vector<char*> environmentPointers(const std::vector<std::string>& env)
{
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    return envp;
}

/// A program started right before the one measured, in every iteration, so
/// both sides are measured under the same load; its mean time goes into the
/// measured benchmark's counter of that name.
struct Baseline {
    std::string executable;
    std::string argument;
    std::string counter;
};

/// Times starts of the executable, each iteration after one start of each baseline.
void timeStarts(benchmark::State& state, const std::string& executable, const std::string& argument,
                const std::vector<Baseline>& baselines = {})
{
    const std::vector<std::string> env = startEnvironment();
    const std::vector<char*> envp = environmentPointers(env);
    std::vector<double> baselineSeconds(baselines.size(), 0.0);
    for (auto _ : state) {
        bool failed = false;
        for (std::size_t b = 0; b < baselines.size() && !failed; ++b) {
            const StartResult bare = timeOneStart(baselines[b].executable, baselines[b].argument, envp);
            if (!bare.error.empty()) {
                state.SkipWithError(bare.error.c_str());
                failed = true;
            }
            baselineSeconds[b] += bare.seconds;
        }
        if (failed)
            break;
        const StartResult start = timeOneStart(executable, argument, envp);
        if (!start.error.empty()) {
            state.SkipWithError(start.error.c_str());
            break;
        }
        state.SetIterationTime(start.seconds);
    }
    for (std::size_t b = 0; b < baselines.size(); ++b)
        state.counters[baselines[b].counter] =
            benchmark::Counter(baselineSeconds[b] * 1e9, benchmark::Counter::kAvgIterations);
}

/// The program's file in the demo installation (the photo desk has a folder of its own).
std::string installed(const char* program)
{
    const QDir base(demo().dir.path());
    const QString name = QString::fromLatin1(program);
    const QString inOwnFolder = base.filePath(name + u'/' + name);
    return (QFileInfo(inOwnFolder).isFile() ? inOwnFolder : base.filePath(name)).toStdString();
}

const char* const kPrograms[] = {"billwright", "medicines", "linkset", "statfold", "carewick", "framegrab"};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    demo();
    const auto timed = [](const std::string& name, std::string executable, std::string argument,
                          std::vector<Baseline> baselines) {
        benchmark::RegisterBenchmark(name.c_str(), [executable, argument, baselines](benchmark::State& state) {
            timeStarts(state, executable, argument, baselines);
        })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    };
    const Baseline bare{CLINIC_BARE_PROGRAM, {}, "bare_ns"};
    const Baseline bareWithText{CLINIC_BARE_PROGRAM, "--chinese-text", "text_ns"};
    timed("BM_StartBare", CLINIC_BARE_PROGRAM, {}, {});
    // For comparison only: the bare window at Qt's default size paints less.
    timed("BM_StartBareNormalSize", CLINIC_BARE_PROGRAM, "--normal", {bare});
    timed("BM_StartBareChineseText", CLINIC_BARE_PROGRAM, "--chinese-text", {bare});
    std::vector<RatioCheck> checks = {{"BM_StartBareNormalSize", "BM_StartBare", 0, "bare_ns"},
                                      {"BM_StartBareChineseText", "BM_StartBare", 0, "bare_ns"}};
    // The floor is the bare window showing text: a window's first text
    // costs 1.4-1.6x the text-less one, which no program can avoid. The
    // text-less ratio is printed beside it, for comparison with earlier runs.
    for (const char* program : kPrograms) {
        const std::string name = std::string("BM_Start_") + program;
        timed(name, installed(program), {}, {bare, bareWithText});
        checks.push_back({name, "BM_StartBareChineseText", 1.3, "text_ns", std::string(program) + " / bare with text"});
    }
    for (const char* program : kPrograms) {
        const std::string name = std::string("BM_Start_") + program;
        checks.push_back({name, "BM_StartBare", 0, "bare_ns", std::string(program) + " / bare without text"});
    }
    return runWithRatios(argc, argv, checks);
}
