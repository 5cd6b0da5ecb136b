#pragma once
// The discharge bill window ("住院收费"): an inpatient's settlement at
// discharge (CBill rows of usage 1105003, numbers "JS_" + machine id + "_"
// + 10 digits), with the stay, the consulting section, the diagnosis and the
// prepaid, refunded and owed amounts (stored as typed) in its header.
//
// For the main window:
//   Frm_MDI->ShowMdiChild(new TFrm_PayBill());                     // "出院收费"
//   TFrm_Bill::ShowOneBill(*Frm_MDI, new TFrm_PayBill(), number);  // ViewPayBill
#include "TFrm_Bill.h"

namespace billwright {

class TFrm_PayBill : public TFrm_Bill {
    Q_OBJECT
public:
    explicit TFrm_PayBill(QWidget* parent = nullptr);

protected:
    void BuildHeader(QGridLayout* layout) override;
    QList<platform::GridColumn> ListColumns() const override;
    void AddMenuOptions(QMenu* menu) override;
    bool PreviewFirst() const override;

private:
    QAction* Mnu_CBill_PreviewFirst = nullptr;
};

}  // namespace billwright
