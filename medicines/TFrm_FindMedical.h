#pragma once
// "药品查询": every medicine with its category's name, read when the user
// clicks "&R刷新". Two finds go through the base-data picker over Fittings
// and move the list to the medicine picked: "&F简码查找" searches as the
// picker always does (key, name, short code), "&2别名查找" searches the
// alias short code sShort2 alone. A pick the list does not hold (its
// category is missing, or it came after the last refresh) says "无此药品".
// Before the first refresh, and on an empty list, the finds do nothing.
//
// The footer counts the medicines listed; the category name stands third.
//
// Component names: Frm_FindMedical, cmd_Refresh, cmd_Find1, cmd_Find2,
// cmd_Print, cmd_Quit, Grd_Main, Qry_Main.
#include "MedicalListWindow.h"

#include <QPointer>

namespace medicines {

class TFrm_FindMedical : public MedicalListWindow {
    Q_OBJECT
public:
    explicit TFrm_FindMedical(QWidget* parent = nullptr);

    QToolButton* cmd_Find1 = nullptr;
    QToolButton* cmd_Find2 = nullptr;

    void cmd_Find1Click();
    void cmd_Find2Click();

protected:
    /// The category name moves to the third place of the columns.
    void ArrangeColumns() override;

private:
    /// searchField empty: the picker's own search; else a search of that field alone.
    void FindMedicine(const QString& searchField);
};

/// The medicine search opened last (null once it has closed).
extern QPointer<TFrm_FindMedical> Frm_FindMedical;

}  // namespace medicines
