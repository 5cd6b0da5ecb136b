#include "TDMain.h"

#include "Connection.h"
#include "TFrm_BaseMDI.h"

namespace framework {

TDMain* DMain = nullptr;

TDMain::TDMain(Layout layout, QObject* parent) : TDM_Base(layout, parent)
{
    if (layout == Layout::Billing)
        DataModuleCreate();
}

TDMain::~TDMain()
{
    if (DMain == this)
        DMain = nullptr;
}

void TDMain::DataModuleCreate()
{
    // Without a main window the strings stay empty, as when SysData.MDB is
    // missing: the first query that opens reports it.
    if (!Frm_MDI)
        return;
    for (platform::Connection* conn : {Conn_Main, Conn_Local, Conn_Remote})
        conn->setBasePath(Frm_MDI->sBasePath);
    Conn_Main->setConnectionString(Frm_MDI->sNetConnectionString);
    Conn_Local->setConnectionString(Frm_MDI->sLocalConnectionString);
}

}  // namespace framework
