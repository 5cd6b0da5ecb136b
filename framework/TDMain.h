#pragma once
// The program's data module (see TDM_Base for its layouts). In the Billing
// layout its creation copies the main window's connection strings into
// Conn_Main and Conn_Local (neither is opened), so the main window must be
// created first. The other layouts set their connections later: the
// configuration reader (Server) or the configuration tool (Linkset).
#include "TDM_Base.h"

namespace framework {

class TDMain : public TDM_Base {
    Q_OBJECT
public:
    explicit TDMain(Layout layout, QObject* parent = nullptr);
    ~TDMain() override;

    /// Billing layout: takes the connection strings and the installation
    /// folder from Frm_MDI. Runs at construction.
    void DataModuleCreate();
};

/// The program's one data module; set by the start-up, cleared when it goes.
extern TDMain* DMain;

}  // namespace framework
