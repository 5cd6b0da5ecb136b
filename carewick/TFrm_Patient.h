#pragma once
// The patient file ("病例登记"): one patient at a time from the table
// Patient, with add, save, delete, step backward and forward, find by name
// and the medication guidance of the shown patient. Opened from the main
// window it shows every patient; opened for one patient (history, appraisal
// query) it reads that patient alone, the key bound from the start.
//
// Editors are named after their fields (ed_sName -> sName, mm_sZhuSu ->
// sZhuSu, de_dBorn, cb_lSex ...). The record rules (defaults, keys, what
// each command stores or deletes) live in PatientSession; the window asks
// it and shows the answer. Closing with unsaved edits asks whether to save.
// A figure of 体格检查 or a birth date that cannot be true is refused by
// every command that stores, with a message naming its caption.
#include "TFrm_BaseWork.h"

#include <QSize>

#include <memory>

class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

namespace platform {
class DbDateEdit;
}

namespace carewick {

class PatientSession;

class TFrm_Patient : public TFrm_BaseWork {
    Q_OBJECT
public:
    /// patientKey: show only that patient; empty: every patient.
    explicit TFrm_Patient(QWidget* parent = nullptr, const QString& patientKey = QString());
    ~TFrm_Patient() override;

    /// The form's fixed size: it fits a 1366×768 screen with every editor shown.
    static constexpr QSize kClientSize{691, 654};

    /// Opens the file of one patient modally over owner; nothing for an empty key.
    static void ShowFor(QWidget* owner, const QString& patientKey);

    void cmp_AddClick();
    void cmp_SaveClick();
    void cmp_ServListClick();
    void cmp_FindClick();
    void cmp_PriorClick();
    void cmp_nextClick();
    void cmp_DeleteClick();
    void cmp_QuitClick();
    void pop_lEnableClick();
    void de_dBornPropertiesChange();

    PatientSession& session() const { return *m_session; }

    /// The age the file shows: this year - birth year + 1; "" without a birth date.
    static QString FileAge(const QVariant& born, const QDate& today);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QString& patientKey);
    void buildEditors();
    /// The figure boxes of 体格检查: their captions in messages, and a text
    /// that does not read whole never leaves a part of it in the record.
    void guardVitalSigns();
    /// Before every store: each figure box's text, read whole and within its
    /// bounds (VitalSigns), is the record's value. Throws CaseInputError
    /// naming the caption and shows the box; nothing is posted then.
    void takeTypedFigures();
    /// Brings the editor's page to the front and focuses it.
    void showEditor(QWidget* editor);
    void showAge();

    std::unique_ptr<PatientSession> m_session;

    QTabWidget* pc_Main = nullptr;
    QLineEdit* ed_dBorn = nullptr;
    platform::DbDateEdit* de_dBorn = nullptr;
    QToolButton* cmp_Find = nullptr;
    QMenu* Pop_Main = nullptr;
    QAction* pop_lEnable = nullptr;
};

}  // namespace carewick
