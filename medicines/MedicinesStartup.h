#pragma once
// The start-up of the medicine register, in this order: the application's
// title, the splash for two seconds, the main window (the global Frm_MDI),
// then the data module (the global DMain), which copies the main window's
// connection strings; the main window is then shown. main() runs the event
// loop. No connection is opened here: the first query opens the main one.
#include <QString>

#include <memory>

namespace framework {
class TDMain;
class WaitClock;
}  // namespace framework

namespace medicines {

class TFrm_MDI;

/// The program's two long-lived objects. The main window goes first when
/// the program ends, while the data module's connections still exist.
struct MedicinesProgram {
    std::unique_ptr<framework::TDMain> dataModule;
    std::unique_ptr<TFrm_MDI> mainWindow;

    MedicinesProgram();
    MedicinesProgram(MedicinesProgram&&) noexcept;
    MedicinesProgram& operator=(MedicinesProgram&&) noexcept;
    ~MedicinesProgram();
};

/// Runs the start-up up to the event loop. programFolder as for TFrm_MDI.
MedicinesProgram StartMedicines(framework::WaitClock& clock, const QString& programFolder = QString());

}  // namespace medicines
