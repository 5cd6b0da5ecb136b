#pragma once
// What a bill window takes from the program around it (the main window
// Frm_MDI and the data module DMain), read once when the window is made and
// handed to it, so the window reaches no global of its own.
#include "GridStyle.h"
#include "KtDefineTypes.h"

#include <QIcon>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace billwright {

struct BillContext {
    platform::Connection* connection = nullptr;  ///< the data module's Conn_Main
    QString machineID;                           ///< starts the bill numbers
    QString userName;                            ///< the maker of a new bill
    framework::_AppEnvironment environment;      ///< heads every picker request
    /// The path of a report template by its file name.
    std::function<QString(const QString&)> printFile;
    /// A picture of the data module's image list by its index.
    std::function<QIcon(int)> image;
    /// A named grid style of the data module.
    std::function<platform::GridStyle(const QString&)> style;

    /// Read from the program's main window and data module; what is missing
    /// stays empty (a window without a connection reports it when it opens).
    static BillContext FromProgram();
};

}  // namespace billwright
