/*
 * Builds the count-per-category window on the shared list window. The type-count list supplies its
 * query and labels, the tool bar gains a hidden view button, then print and quit, and the grid's
 * columns stretch to share its width.
 */
#include "TFrm_MDTypeCount.h"

#include "CommandBars.h"
#include "DataGrid.h"
#include "MedicalLists.h"

#include <QHeaderView>
#include <QToolButton>

namespace medicines {

QPointer<TFrm_MDTypeCount> Frm_MDTypeCount;

namespace {

// Listed, not offered: "调阅清单" has no action yet.
const framework::MenuItem kViewTool[] = {
    {.name = "cmd_View", .caption = "&L调阅清单", .visible = false, .image = 71},
};

}  // namespace

TFrm_MDTypeCount::TFrm_MDTypeCount(QWidget* parent)
    : MedicalListWindow(QStringLiteral("Frm_MDTypeCount"), QStringLiteral("药品分类统计"), 639, 447,
                        TypeCountList(), parent)
{
    cmd_View = addTools(kViewTool);
    addPrintAndQuit();
    // Print is added with quit but then hidden, so the button exists yet is not offered.
    setToolButtonVisible(cmd_Print, false);
}

void TFrm_MDTypeCount::ArrangeColumns()
{
    Grd_Main->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

}  // namespace medicines
