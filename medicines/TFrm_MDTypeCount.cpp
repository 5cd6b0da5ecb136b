#include "TFrm_MDTypeCount.h"

#include "DataGrid.h"
#include "MedicalLists.h"

#include <QHeaderView>
#include <QToolButton>

namespace medicines {

QPointer<TFrm_MDTypeCount> Frm_MDTypeCount;

TFrm_MDTypeCount::TFrm_MDTypeCount(QWidget* parent)
    : MedicalListWindow(QStringLiteral("Frm_MDTypeCount"), QStringLiteral("药品分类统计"), 639, 447,
                        TypeCountList(), parent)
{
    cmd_View = addToolButton(QStringLiteral("cmd_View"), QStringLiteral("&L调阅清单"), 71);
    setToolButtonVisible(cmd_View, false);
    addPrintAndQuit();
    setToolButtonVisible(cmd_Print, false);
}

void TFrm_MDTypeCount::ArrangeColumns()
{
    Grd_Main->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

}  // namespace medicines
