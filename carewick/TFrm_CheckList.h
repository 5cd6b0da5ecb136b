#pragma once
// Check records ("查治记录"): check and treatment notes for one patient,
// one note a row, with the doctor and the date, saved into CheckList in one
// transaction. Print shows the notes the last save of this run inserted
// for the patient in the header; export writes what the window's query
// holds to a workbook.
#include "TFrm_CaseEntry.h"

class QCheckBox;

namespace carewick {

class TFrm_CheckList : public TFrm_CaseEntry {
    Q_OBJECT
public:
    explicit TFrm_CheckList(QWidget* parent = nullptr);

    QCheckBox* cb_lDie = nullptr;

    /// The picker; the header follows the patient picked even when the name is the same.
    void be_sNamePropertiesButtonClick();
    void be_sNamePropertiesChange();
    void cmp_AddClick();
    void cmp_DeleteClick();
    void cmp_SaveClick();
    void cmp_PrintClick();
    void cmp_ExportClick();
    void cmp_HistoryClick();
    void Cmp_QuitClick();

protected:
    std::optional<QVariant> Rpt_MainGetValue(const QString& Name) override;
    QStringList ReportVariableNames() const override;
    void deleteCommand() override { cmp_DeleteClick(); }
    void insertCommand() override;
    /// Stores the notes; a failure throws "[CheckList]保存出错!" with its cause.
    bool saveWork() override;
};

}  // namespace carewick
