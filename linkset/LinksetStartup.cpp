#include "LinksetStartup.h"

#include <QApplication>

namespace linkset {

LinksetProgram::~LinksetProgram()
{
    // The window goes first: closing it may still use the data module.
    window.reset();
    if (DMain == dataModule.get())
        DMain = nullptr;
    dataModule.reset();
}

LinksetProgram StartLinkset(const QString& programFolder, IcmpEcho* echo)
{
    LinksetProgram program;
    program.window = std::make_unique<TFrm_MDI>(nullptr, programFolder, echo);
    Frm_MDI = program.window.get();
    program.dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Linkset);
    DMain = program.dataModule.get();
    program.window->show();
    return program;
}

}  // namespace linkset
