#pragma once
// The statistics program's start-up: its SQLite table functions registered,
// then the version-2 start-up (data module first, then the main window).
#include "ProgramStartup.h"
#include "TFrm_MDI.h"

#include <QIcon>

namespace statfold {

using StatfoldProgram = framework::StartedProgram<TFrm_MDI>;

/// The program's icon, which start-up makes every window's.
QIcon ProgramIcon();

StatfoldProgram StartStatfold(const QString& programFolder = QString(), platform::ProgramLauncher* launcher = nullptr);

}  // namespace statfold
