#pragma once
// The common shape of the medicine register's two read-only list windows
// (the medicine search and the count per category): a tool bar over a
// grid that fills the window, one query on the main connection, and a
// refresh that reruns the query and rebuilds the grid's columns and
// footer. What the window reads and which fields it shows is given as a
// ListDefinition (MedicalLists.h). Both open empty; the list is read only when "&R刷新" is clicked.
//
// Refresh, in this order: close the query and open it with the window's
// SQL, label its fields, build one grid column per field, let the window
// arrange its columns, set the footer summaries. The footer is taken off
// while the grid is rebuilt and set last, so a large list is summed once
// rather than at every step of the rebuild. A failure shows
// "查询出错！\r" + the error text; the grid keeps what it showed. The wait
// cursor and the grid's painting are restored in every case.
//
// Component names (objectName): CoolBar1, ToolBar1, cmd_Refresh, cmd_Print,
// cmd_Quit, Grd_Main (the grid), Qry_Main (the query).
#include "CommandBars.h"
#include "MedicalLists.h"
#include "TFrm_Base.h"

#include <QString>

#include <exception>
#include <span>

class QToolBar;
class QToolButton;

namespace platform {
class DataGrid;
class Dataset;
}  // namespace platform

namespace medicines {

class MedicalListWindow : public framework::TFrm_Base {
    Q_OBJECT
public:
    ~MedicalListWindow() override;

    platform::DataGrid* Grd_Main = nullptr;
    platform::Dataset* Qry_Main = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* cmd_Refresh = nullptr;
    QToolButton* cmd_Print = nullptr;
    QToolButton* cmd_Quit = nullptr;

    void cmd_RefreshClick();
    void cmd_QuitClick();

protected:
    MedicalListWindow(const QString& name, const QString& caption, int width, int height, ListDefinition list,
                      QWidget* parent);

    /// Adds the window's own tool buttons (their pictures from DMain's
    /// ImgLst_Main) after those before; returns the button of the first.
    QToolButton* addTools(std::span<const framework::MenuItem> tools);
    /// Shows or hides a button of the tool bar (the bar keeps it in place).
    void setToolButtonVisible(QToolButton* button, bool visible);
    /// Ends the tool bar after the window's own buttons: a separator,
    /// "&P打印" (no action), a separator and "&Q返回上级".
    void addPrintAndQuit();

    /// The window's own arrangement of the freshly built columns.
    virtual void ArrangeColumns();

    /// "查询出错！\r" + the error's text, in a plain message box.
    static void ShowQueryError(const std::exception& e);

private:
    ListDefinition m_list;
};

}  // namespace medicines
