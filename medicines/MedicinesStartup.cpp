#include "MedicinesStartup.h"

#include "TDMain.h"
#include "TFrm_Advertise.h"
#include "TFrm_MDI.h"

#include <QGuiApplication>

namespace medicines {

MedicinesProgram::MedicinesProgram() = default;
MedicinesProgram::MedicinesProgram(MedicinesProgram&&) noexcept = default;
MedicinesProgram& MedicinesProgram::operator=(MedicinesProgram&&) noexcept = default;

MedicinesProgram::~MedicinesProgram()
{
    mainWindow.reset();
    dataModule.reset();
}

MedicinesProgram StartMedicines(framework::WaitClock& clock, const QString& programFolder)
{
    QGuiApplication::setApplicationDisplayName(TFrm_MDI::applicationTitle());
    framework::TFrm_Advertise::ShowSplash(clock);

    MedicinesProgram program;
    program.mainWindow = std::make_unique<TFrm_MDI>(nullptr, programFolder);
    framework::Frm_MDI = program.mainWindow.get();
    program.dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
    framework::DMain = program.dataModule.get();
    program.mainWindow->BindImages();
    program.mainWindow->show();
    return program;
}

}  // namespace medicines
