#include "BillwrightStartup.h"

#include "TDMain.h"
#include "TFrm_Advertise.h"
#include "TFrm_MDI.h"

#include <QGuiApplication>

namespace billwright {

BillwrightProgram::BillwrightProgram() = default;
BillwrightProgram::BillwrightProgram(BillwrightProgram&&) noexcept = default;
BillwrightProgram& BillwrightProgram::operator=(BillwrightProgram&&) noexcept = default;

BillwrightProgram::~BillwrightProgram()
{
    mainWindow.reset();
    dataModule.reset();
}

BillwrightProgram StartBillwright(framework::WaitClock& clock, const QString& programFolder,
                                  ProgramLauncher* launcher)
{
    QGuiApplication::setApplicationDisplayName(TFrm_MDI::applicationTitle());
    framework::TFrm_Advertise::ShowSplash(clock);

    BillwrightProgram program;
    program.mainWindow = std::make_unique<TFrm_MDI>(nullptr, programFolder, launcher);
    framework::Frm_MDI = program.mainWindow.get();
    // The data module takes its connection strings from the main window.
    program.dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
    framework::DMain = program.dataModule.get();
    program.mainWindow->show();
    return program;
}

}  // namespace billwright
