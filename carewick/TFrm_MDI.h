#pragma once
// The case-record program's main window: a version-2 main window whose
// commands each open one window of the program modally (created with the
// main window as owner, freed when the modal run ends). Its first
// activation reads the configuration twice: first the local rows, pointing
// the main connection at the case-record database, then the user id and
// the registered name from that database. "系统设置" does nothing; "退出"
// closes the program without asking.
#include "TFrm_BaseMDI.h"

class QToolBar;

namespace carewick {

class TFrm_MDI : public framework::TFrm_BaseMDI {
    Q_OBJECT
public:
    explicit TFrm_MDI(QWidget* parent = nullptr, const QString& programFolder = QString());

    static QString applicationTitle();

    void InitData() override;

    void mnu_File_QuitClick();
    void mnu_Work_PatientClick();
    void mnu_Work_ServListClick();
    void mnu_Work_CheckListClick();
    void mnu_Qry_CanJiClick();
    void mnu_Base_ILLClick();
    void mnu_Base_CheckLevelClick();
    void mnu_Base_StateLevelClick();
    void mnu_Base_DiShiClick();
    void mnu_Base_XianQuClick();
    void mnu_Help_AboutClick();

private:
    /// Opens a window of the program modally; a failure while creating it is shown.
    void openModal(const std::function<QWidget*()>& create);
    void buildToolBar();
};

}  // namespace carewick
