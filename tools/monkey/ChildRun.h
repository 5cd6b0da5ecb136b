#pragma once
// The child side of the exerciser: runs the program in this process over
// the scratch installation and drives it (StepEngine) until the time is
// up. The QApplication exists already. Returns the process's exit code.
//
// Qt's messages reach standard error as usual, but for the testing
// library's notes on events nobody took (a widget is free to ignore a
// key); a fatal message is marked "Qt fatal:" for the supervisor.
struct MonkeyOptions;

namespace monkey {

int RunChild(const MonkeyOptions& options);

}  // namespace monkey
