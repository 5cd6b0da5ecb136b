#pragma once
// Medication guidance ("用药指导"): a prescription for one patient typed as
// rows (drug, dose, unit, use, precautions), with the doctor and the date,
// saved into ServList in one transaction; saving first offers to write a
// changed guardian name or telephone back to the patient. Print shows the
// rows the last save of this run inserted.
#include "TFrm_CaseEntry.h"

namespace carewick {

class TFrm_ServList : public TFrm_CaseEntry {
    Q_OBJECT
public:
    explicit TFrm_ServList(QWidget* parent = nullptr);

    /// The header as the patient file hands it over (texts on its screen).
    void SetPatientHeader(const QString& key, const QString& name, const QString& guardian,
                          const QString& guardianPhone, const QString& diagnosisText);

    void be_sNamePropertiesButtonClick();
    void cmp_AddClick();
    void cmp_DeleteClick();
    void cmp_SaveClick();
    void cmp_PrintClick();
    void cmp_HistoryClick();
    void cmp_QuitClick();

protected:
    std::optional<QVariant> Rpt_MainGetValue(const QString& Name) override;
    void deleteCommand() override { cmp_DeleteClick(); }

private:
    void readGuardian();
    /// Asks about a changed guardian; false when the save is to stop.
    bool saveGuardian(const QString& key);

    QString m_storedGuardian;
    QString m_storedGuardianPhone;
};

}  // namespace carewick
