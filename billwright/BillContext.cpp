/*
 * Collects what a bill window needs from Frm_MDI and DMain, taking from each only when it exists.
 * The callbacks capture raw pointers to those objects and call into them at every use. The image
 * callback is set only when the data module has an image list.
 */
#include "BillContext.h"

#include "ImageList.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

namespace billwright {

BillContext BillContext::FromProgram()
{
    BillContext context;
    if (framework::TFrm_BaseMDI* mdi = framework::Frm_MDI) {
        context.machineID = mdi->sMachineID;
        context.userName = mdi->sUserName;
        context.environment = mdi->AppEnvironment;
        context.printFile = [mdi](const QString& name) { return mdi->PrintFile(name); };
    }
    if (framework::TDMain* data = framework::DMain) {
        context.connection = data->Conn_Main;
        if (const platform::ImageList* images = data->ImgLst_Main.get())
            context.image = [images](int index) { return images->icon(index); };
        context.style = [data](const QString& name) { return data->style(name); };
    }
    return context;
}

}  // namespace billwright
