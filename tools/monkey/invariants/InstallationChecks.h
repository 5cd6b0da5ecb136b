#pragma once
// The checks after a run: every database of the installation passes
// SQLite's integrity_check, and the exercised program's invariants
// (ProgramInvariants.h) hold. One line per fault found.
#include <QString>
#include <QStringList>

namespace monkey {

/// program: one of MonkeyOptions::programNames(); installation ends in "/".
QStringList CheckInstallation(const QString& program, const QString& installation);

}  // namespace monkey
