#pragma once
// "药品分类统计": how many medicines each category holds, read when the user
// clicks "&R刷新". Only categories with medicines appear, and every medicine
// counts whatever its valid flag; a medicine whose category is missing is
// not counted. The footer sums the counts and counts the categories; the
// columns share the grid's width.
//
// Component names: Frm_MDTypeCount, cmd_Refresh, cmd_View (hidden),
// cmd_Print (hidden), cmd_Quit, Grd_Main, Qry_Main.
#include "MedicalListWindow.h"

#include <QPointer>

namespace medicines {

class TFrm_MDTypeCount : public MedicalListWindow {
    Q_OBJECT
public:
    explicit TFrm_MDTypeCount(QWidget* parent = nullptr);

    QToolButton* cmd_View = nullptr;

protected:
    void ArrangeColumns() override;

};

/// The count per category opened last (null once it has closed).
extern QPointer<TFrm_MDTypeCount> Frm_MDTypeCount;

}  // namespace medicines
