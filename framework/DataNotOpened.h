#pragma once
// Why a window's data did not open, in words a clerk can act on: a database
// another program holds is said plainly (the engine's own text would tell
// the clerk nothing), followed by how to read the data again. A window whose
// data did not open never stays dead: the command the sentence names reads
// it again.
#include <QString>

#include <exception>

namespace framework {

/// Shows heading + "\r" + why + "\r" + retry under the program's title;
/// nothing when the error was shown already or the start said there is no
/// database to open.
void ReportDataNotOpened(const std::exception& error, const QString& heading, const QString& retry);

}  // namespace framework
