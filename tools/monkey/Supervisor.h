#pragma once
// The watching side of the exerciser. It makes the scratch installation,
// runs itself again as the child that drives the program (--child) and
// waits for it, then reports a finding for each of:
//   - the child died by a signal, ended with a non-zero code, or did not
//     end within the time given plus a margin (it is then killed);
//   - its standard error holds a sanitizer report (AddressSanitizer,
//     "runtime error:", LeakSanitizer) or a Qt fatal message;
//   - a database of the installation fails integrity_check or the
//     program's invariants (InstallationChecks.h).
// For a finding it prints the report's first lines, the seed, the last 50
// steps and the command that replays the run. Its last line is always
// "monkey: <actions> actions, <findings> findings".
struct MonkeyOptions;
class QString;

namespace monkey {

/// Returns the process's exit code: 0 without findings, 1 with, 2 when the
/// run could not be made.
int RunSupervisor(const MonkeyOptions& options, const QString& executable);

}  // namespace monkey
