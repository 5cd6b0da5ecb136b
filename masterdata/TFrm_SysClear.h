#pragma once
// Data clean-up ("系统清理"): empties the base tables (categories, drugs,
// employees, sections, stores, service items), the bills and bill lines, or
// both, after a warning question. One run is one transaction on the main
// connection: a failing statement undoes every statement of the run.
//
// Opened modally by the billing program:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_SysClear);
#include "TFrm_Base.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Dataset;
}

namespace masterdata {

class TFrm_SysClear : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_SysClear(QWidget* parent = nullptr);

    void cmd_ClearClick();
    void cmd_CloseClick();

protected:
    /// Escape is the "返回上级" button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunStatement(const QString& sql);

    QCheckBox* chk_Base;
    QCheckBox* chk_Work;
    QPushButton* cmd_Clear;
    QPushButton* cmd_Close;
    QPlainTextEdit* txt_Info;
    platform::Dataset* Qry_R;
};

}  // namespace masterdata
