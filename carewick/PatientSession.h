#pragma once
// The patient file as plain rules, without any widget: the patient query
// the editors are bound to and the scratch query keys are drawn with, and
// what starting, saving, stepping through, finding, deleting and closing
// does to them. The window adds commands, editors and messages.
//
// The promises kept here:
//  - a new record starts with its defaults (dates today, 男, 已婚, alive
//    with no date of death, not in hospital) and no key; the key is drawn
//    when the record is first stored, whichever command stores it (save, a
//    step, a find, the filter switch, save-on-close), so no patient is ever
//    stored with an empty key;
//    a key typed by the user is used unchanged;
//  - a patient not marked deceased is stored without a date of death;
//  - a patient whose guidance or check rows exist keeps its key: it can
//    neither be deleted nor re-keyed (the freed key would hand its rows to
//    the next patient drawn);
//  - every command that leaves the record shown stores its edits first; a
//    refused or failed store throws and leaves the record as it was, still
//    being edited, the key drawn for it given back;
//  - delete acts on the record the user sees: a stored record is deleted
//    as stored (its edits go with it; a delete that fails keeps them), a
//    new unsaved one is only discarded;
//  - nothing that cannot be true is stored: every store first runs the
//    window's typed-input check (setTypedInputCheck), then refuses the
//    figures and birth date VitalSigns refuses; either throws before
//    anything is posted.
//
//     PatientSession session(Qry_Main, Qry_R);
//     session.open(QString());   // every patient
//     session.startNew();        // editors fill the new record
//     session.save();            // its key drawn and stored
#include "Session.h"

#include <QString>

#include <functional>

namespace platform {
class Dataset;
}

namespace carewick {

class PatientSession : public platform::Session {
public:
    using State = platform::SessionState;
    /// Where a step ended: on another record, or at either end (nothing moved).
    enum class Step { Moved, AtStart, AtEnd };

    /// patients: the query the editors are bound to; scratch: draws the keys.
    /// Neither is owned; the session sets the patient query's events.
    PatientSession(platform::Dataset* patients, platform::Dataset* scratch);
    ~PatientSession() override;
    PatientSession(const PatientSession&) = delete;
    PatientSession& operator=(const PatientSession&) = delete;

    /// Runs before every store of a record being edited, whichever command
    /// stores it: the window's check that what its boxes show is what the
    /// record holds. It throws (CaseInputError) to refuse the store.
    void setTypedInputCheck(std::function<void()> check);

    /// Reads every patient (empty key) or that one patient; the first is current.
    void open(const QString& patientKey);

    State state() const override;
    /// The key of the record shown ("" for none, or a new one not stored yet).
    QString currentKey() const;

    /// A new record with its defaults; nothing while one is being entered.
    /// The record shown is stored first.
    void startNew();
    /// Stores the record shown; false when there was nothing to store.
    bool save();
    /// Stores the record shown, then steps back or on.
    Step prior();
    Step next();
    /// Stores the record shown, then shows only the patients of that exact name.
    void find(const QString& name);
    /// Stores the record shown, then shows every patient again.
    void clearFind();
    bool isFiltered() const;
    /// After 是 to "此删除不可恢复，确实要删除吗？": a stored record is
    /// deleted, a new one discarded. True when a record went.
    bool remove();
    /// Before the window closes: Save stores the record shown (its key
    /// drawn), Discard drops its changes, Stay keeps them. True when the
    /// window may close.
    bool settle(platform::LeaveAnswer answer) override;

private:
    void beforePost();
    void beforeDelete();
    /// Stores a record being edited or inserted (see the promises above).
    void storeEdits();

    platform::Dataset* m_patients;
    platform::Dataset* m_scratch;
    std::function<void()> m_typedInputCheck;
};

}  // namespace carewick
