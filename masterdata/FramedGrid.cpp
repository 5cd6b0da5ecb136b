/*
 * Creates a named frame widget holding a named DataGrid that fills it without margins, and applies
 * each listed style of the data module to the grid role it is paired with.
 */
#include "FramedGrid.h"

#include "DataGrid.h"
#include "TDMain.h"

#include <QVBoxLayout>
#include <QWidget>

namespace masterdata {

FramedGrid NewFramedGrid(const QString& frameName, const QString& viewName, QWidget* parent,
                         std::initializer_list<std::pair<platform::GridStyleRole, const char*>> styles)
{
    FramedGrid grid;
    grid.frame = new QWidget(parent);
    grid.frame->setObjectName(frameName);
    grid.view = new platform::DataGrid(grid.frame);
    grid.view->setObjectName(viewName);
    // Without a data module the styles are skipped and the grid keeps its default look.
    if (framework::DMain) {
        for (const auto& [role, style] : styles)
            grid.view->applyStyle(role, framework::DMain->style(QString::fromLatin1(style)));
    }
    auto* layout = new QVBoxLayout(grid.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid.view);
    return grid;
}

}  // namespace masterdata
