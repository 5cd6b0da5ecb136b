#pragma once
// Medication guidance ("用药指导"): a prescription for one patient typed as
// rows (drug, dose, unit, use, precautions), with the doctor and the date,
// saved into ServList; saving first offers to write a changed guardian name
// or telephone back to the patient, in the same transaction as the rows.
// Print shows the rows the last save of this run inserted for the patient
// in the header.
#include "CaseBatch.h"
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
    QStringList ReportVariableNames() const override;
    void deleteCommand() override { cmp_DeleteClick(); }
    /// Rows with text, or a guardian that differs from the patient's.
    bool hasUnsavedWork() const override;
    /// Refuses a key no stored patient has (a new patient of the patient
    /// file not saved yet, a key of spaces) with a message, nothing stored;
    /// asks about a changed guardian ("No" stops the save, nothing stored),
    /// then stores the guardian and the rows in one go.
    bool saveWork() override;

private:
    /// Puts the focus on the first dose of `batch` the dose rule refuses.
    void focusRefusedDose(const QList<ServRow>& batch);
    void readGuardian();
    bool guardianChanged() const;

    QString m_storedGuardian;
    QString m_storedGuardianPhone;
};

}  // namespace carewick
