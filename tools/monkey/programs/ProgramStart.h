#pragma once
// How the exerciser starts each program inside its own process: the
// program's real start-up function, over the installation folder given,
// with fakes for whatever would reach beyond that folder (another program
// started, a folder opened in a file manager, ICMP echoes on the network).
//
// Each function lives in a library of its own that links that one program:
// the programs' headers share names (TFrm_MDI.h), so no file sees two.
#include <QString>

#include <memory>

class QWidget;

namespace platform {
class ProgramLauncher;
}

namespace monkey {

struct ProgramPlace {
    QString installation;                            ///< the installation folder, ending in "/"
    platform::ProgramLauncher* launcher = nullptr;   ///< stands in for the system's
};

struct RunningProgram {
    std::shared_ptr<void> program;  ///< what the start-up returned; releasing it ends the program
    QWidget* mainWindow = nullptr;
};

RunningProgram startBillwright(const ProgramPlace& place);
RunningProgram startMedicines(const ProgramPlace& place);
RunningProgram startLinkset(const ProgramPlace& place);
RunningProgram startStatfold(const ProgramPlace& place);
RunningProgram startCarewick(const ProgramPlace& place);
RunningProgram startFramegrab(const ProgramPlace& place);

}  // namespace monkey
