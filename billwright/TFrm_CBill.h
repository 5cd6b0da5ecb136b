#pragma once
// The outpatient bill window ("门诊票据"): outpatient receipts (CBill rows of
// usage 1102001, numbers "XS_" + machine id + "_" + 10 digits) with drug
// and service lines, each line in a section. Its merged print groups the
// lines by section through the report variables of BillReportVariables.
//
// For the main window:
//   Frm_MDI->ShowMdiChild(new TFrm_CBill());                     // "门诊收费"
//   TFrm_Bill::ShowOneBill(*Frm_MDI, new TFrm_CBill(), number);  // ViewBill
#include "TFrm_Bill.h"

namespace billwright {

class TFrm_CBill : public TFrm_Bill {
    Q_OBJECT
public:
    explicit TFrm_CBill(QWidget* parent = nullptr);

    platform::Dataset* Qry_Section = nullptr;        ///< every section, for the section column
    platform::Dataset* Qry_PrintServ = nullptr;      ///< the sections of the bill being printed
    platform::Dataset* Qry_PrintServList = nullptr;  ///< the lines of Qry_PrintServ's section

    /// Opens the section and section-line queries of a bill; shows the error
    /// and returns false when they cannot be read.
    bool PrepareServPrint(const QString& number);
    /// The cashier's picker: the picked employee is also the bill maker.
    void txt_sCasherPropertiesButtonClick();

protected:
    void BuildHeader(QGridLayout* layout) override;
    QList<platform::GridColumn> ListColumns() const override;
    void OpenExtraData() override;
    bool PreparePrint(const QString& number) override;
    BillReportVariables::Sources VariableSources() override;
    void AddMenuOptions(QMenu* menu) override;
    void AddPrintOptions(QMenu* menu) override;
    bool PreviewFirst() const override;
    bool PrintDialogFirst() const override;

private:
    platform::DbButtonEdit* txt_sCasher = nullptr;
    QAction* Mnu_CBill_SQLClip = nullptr;
    QAction* Pm_Print_Preview = nullptr;
    QAction* Pm_Print_PreConfig = nullptr;
};

}  // namespace billwright
