#include "LinksetStartup.h"

#include "ApplicationSetup.h"

#include <QApplication>

namespace linkset {

LinksetProgram::~LinksetProgram()
{
    // The window goes first: closing it may still use the data module,
    // which clears framework::DMain as it goes.
    window.reset();
    dataModule.reset();
}

LinksetProgram StartLinkset(const QString& programFolder, IcmpEcho* echo)
{
    // Chinese standard dialogs and the themed icons, as in every program.
    framework::PrepareApplication();
    LinksetProgram program;
    program.window = std::make_unique<TFrm_MDI>(nullptr, programFolder, echo);
    Frm_MDI = program.window.get();
    program.dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Linkset);
    framework::DMain = program.dataModule.get();
    program.window->show();
    // Without a window manager nothing activates a new window by itself.
    program.window->activateWindow();
    return program;
}

}  // namespace linkset
