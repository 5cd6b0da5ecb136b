/*
 * Runs one exercise as a watched child process and turns the way it ended into findings. The
 * scratch installation is made first; the child is started on it with a confined environment and
 * its merged output sent to a file. After the child ends, that output is searched for a sanitizer
 * or Qt report and the installation's databases are checked. For any finding the report lines, the
 * tail of the step log and a replay command are printed; the process exit code is 0, 1 or 2.
 */
#include "Supervisor.h"

#include "InstallationChecks.h"
#include "MonkeyOptions.h"
#include "ScratchInstallation.h"

#include "DbError.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <exception>
#include <optional>

namespace monkey {

namespace {

/// Start-up, the end of a run and the leak check take time under the sanitizers.
constexpr int kMarginSeconds = 180;
constexpr int kStepsShown = 50;
// A report is shown from its first marked line for at most this many lines.
constexpr int kReportLinesShown = 40;

struct Finding {
    QString summary;
    QStringList details;  ///< the report's first lines, when there is one
};

QStringList readLines(const QString& file)
{
    QFile f(file);
    // A missing or unreadable file gives no lines, so a child that never wrote its log counts as 0
    // actions; blank lines are dropped.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QProcessEnvironment childEnvironment(const ScratchInstallation& scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the program writes for itself stays in the scratch folder.
    env.insert(QStringLiteral("HOME"), scratch.home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.home() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), scratch.home());
    env.insert(QStringLiteral("TMPDIR"), scratch.temporary());
    // No print server: a report sent to the printer reaches none.
    env.insert(QStringLiteral("CUPS_SERVER"), scratch.runFile(QStringLiteral("no-print-server")));
    env.insert(QStringLiteral("PRINTER"), QStringLiteral("none"));
    env.insert(QStringLiteral("CLINIC_SPLASH_MILLISECONDS"), QStringLiteral("0"));
    env.insert(QStringLiteral("CLINIC_TEST_CAMERA"), QStringLiteral("1"));
    // Removed here, so this variable from the caller's environment does not reach the child.
    env.remove(QStringLiteral("CLINIC_QUIT_WHEN_STARTED"));
    return env;
}

/// The sanitizer or Qt report in the child's output: its summary and first lines.
std::optional<Finding> reportIn(const QStringList& output)
{
    // Each line is tested against every mark before the next line, so the earliest marked line
    // starts the report.
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "LeakSanitizer",
                                         "runtime error:", "Qt fatal:", "AddressSanitizer:DEADLYSIGNAL"};
    for (qsizetype i = 0; i < output.size(); ++i) {
        for (const char* mark : kMarks) {
            if (!output[i].contains(QLatin1String(mark)))
                continue;
            Finding finding{output[i].trimmed(), output.mid(i, kReportLinesShown)};
            // The last "SUMMARY:" line from the report's start on replaces the summary taken from
            // the marked line.
            for (qsizetype j = i; j < output.size(); ++j)
                if (output[j].startsWith(QLatin1String("SUMMARY:")))
                    finding.summary = output[j].trimmed();
            return finding;
        }
    }
    return std::nullopt;
}

int lastStepNumber(const QStringList& steps)
{
    int last = 0;
    for (const QString& line : steps)
        last = qMax(last, line.section(u' ', 0, 0).toInt());
    return last;
}

}  // namespace

int RunSupervisor(const MonkeyOptions& options, const QString& executable)
{
    QTextStream out(stdout);
    try {
        // The scratch folder lives until this block ends, so it is removed after the report is
        // printed, and also when an exception leaves the block.
        const ScratchInstallation scratch(options.installation);
        const QString stepLog = scratch.runFile(QStringLiteral("steps.log"));
        const QString output = scratch.runFile(QStringLiteral("child.out"));

        QProcess child;
        child.setProcessEnvironment(childEnvironment(scratch));
        child.setWorkingDirectory(scratch.installation());
        // Standard error is merged into standard output, and both go to child.out, the file
        // reportIn searches.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setStandardOutputFile(output);
        child.start(executable, options.childArguments(scratch.installation(), stepLog));

        QList<Finding> findings;
        // At most one of these endings is recorded; a normal exit with code 0 adds no finding.
        if (!child.waitForStarted()) {
            findings.append(Finding{QStringLiteral("the child could not start: %1").arg(child.errorString()), {}});
        } else if (!child.waitForFinished((options.seconds + kMarginSeconds) * 1000)) {
            child.kill();
            child.waitForFinished();
            findings.append(Finding{QStringLiteral("the program hung: no end %1 s after the run's time").arg(kMarginSeconds), {}});
        } else if (child.exitStatus() == QProcess::CrashExit) {
            findings.append(Finding{QStringLiteral("the program died by a signal"), {}});
        } else if (child.exitCode() != 0) {
            findings.append(Finding{QStringLiteral("the program ended with exit code %1").arg(child.exitCode()), {}});
        }
        const QStringList childOutput = readLines(output);
        if (std::optional<Finding> report = reportIn(childOutput)) {
            // A report explains the child's end when there was one.
            if (!findings.isEmpty()) {
                findings.last().summary += QStringLiteral(": ") + report->summary;
                findings.last().details = report->details;
            } else {
                findings.append(*report);
            }
        }
        // The installation is checked whatever way the child ended, and each fault found is a
        // finding of its own.
        for (const QString& fault : CheckInstallation(options.program, scratch.installation()))
            findings.append(Finding{fault, {}});

        const QStringList steps = readLines(stepLog);
        // The replay's --steps is the highest step number in the log; a log with no numbered step
        // gives 0, which as --steps sets no limit.
        const int actions = lastStepNumber(steps);
        for (const Finding& finding : findings) {
            out << "monkey: finding in " << options.program << " (seed " << options.seed << "): " << finding.summary << '\n';
            for (const QString& line : finding.details)
                out << "    " << line << '\n';
        }
        if (!findings.isEmpty()) {
            out << "monkey: seed " << options.seed << ", the last steps of the run:\n";
            for (const QString& line : steps.mid(qMax<qsizetype>(0, steps.size() - kStepsShown)))
                out << "    " << line << '\n';
            out << "monkey: replay: " << options.replayCommand(executable, actions) << '\n';
        }
        out << "monkey: " << actions << " actions, " << findings.size() << " findings\n";
        // Any finding, from the child's ending, its output or the installation, makes the exit
        // code 1.
        return findings.isEmpty() ? 0 : 1;
    } catch (const platform::DbError& e) {
        out << "monkey: the scratch installation could not be made: " << e.message() << '\n';
    } catch (const std::exception& e) {
        out << "monkey: the scratch installation could not be made: " << e.what() << '\n';
    }
    out << "monkey: 0 actions, 0 findings\n";
    return 2;
}

}  // namespace monkey
