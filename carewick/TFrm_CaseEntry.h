#pragma once
// What the medication-guidance and check-record windows share: a patient
// header (key, name picked through the base-data picker, diagnosis,
// guardian), an editable list of rows (Insert adds a row, Delete removes the
// focused one), the doctor and the date of the batch, printing the rows of
// the batch the last save inserted that belong to the patient shown, and
// the save question when the window closes with rows not saved.
#include "CaseBatch.h"
#include "TFrm_BaseWork.h"

class QGroupBox;
class QLineEdit;
class QToolBar;

namespace platform {
class ButtonEdit;
class DbComboBox;
class DbDateEdit;
class TreeList;
}  // namespace platform

namespace carewick {

class TFrm_CaseEntry : public TFrm_BaseWork {
    Q_OBJECT
public:
    platform::ButtonEdit* be_sName = nullptr;
    QLineEdit* ed_sID = nullptr;
    platform::DbComboBox* cb_sDiagnose = nullptr;
    QLineEdit* ed_sJianHuRen = nullptr;
    QLineEdit* ed_sJianHuDianHua = nullptr;
    QLineEdit* ed_sDoctor = nullptr;
    platform::DbDateEdit* de_dcreate = nullptr;

    /// The rows of the list as they stand, an open cell editor committed first.
    platform::TreeList* list() const { return m_list; }

protected:
    /// listName: the component name of the list; infoTitle: the caption of
    /// the group holding the doctor and date; dateCaption its date label.
    TFrm_CaseEntry(QWidget* parent, const QString& title, const QString& listName, const QString& infoTitle,
                   const QString& doctorCaption, const QString& dateCaption);

    QToolBar* toolBar() const { return m_tools; }
    QGroupBox* headerGroup() const { return m_header; }
    /// Puts the window together: tool bar, header, list, batch group, status bar.
    void finishLayout(const QString& title);

    /// Reads the patient into Qry_Main (bound key); false when there is none.
    bool loadPatient(const QString& key);
    /// Appends an empty row and focuses it.
    void appendRow();
    /// Removes the focused row at once; nothing without one.
    void deleteFocusedRow();
    /// The list's keys: Delete runs the delete command, Insert the insert command.
    virtual void deleteCommand() = 0;
    /// A new row for the patient shown; without a patient it throws
    /// CaseInputError "请先选择病人！" and adds nothing.
    virtual void insertCommand();
    /// Throws CaseInputError "请先选择病人！" while no patient is chosen (a
    /// key of spaces names none).
    void requirePatient() const;
    /// Rows of the list, one text list per row, Null cells as Null.
    QList<QVariantList> rows();
    /// Qry_Main := the rows of the last batch of that kind that belong to
    /// the patient in the header, captioned.
    void openBatch(BatchKind kind);
    /// openBatch, then the template previewed.
    void printBatch(BatchKind kind, const QString& templateName);
    /// True while something typed waits to be saved: a row with text in it.
    virtual bool hasUnsavedWork() const;
    /// The window's save; true when what was waiting is stored. Throws on a failure.
    virtual bool saveWork() = 0;
    /// With unsaved work: "数据还没有保存，要保存吗？…" (Yes saves and closes
    /// only when the save went through, No drops it, Cancel stays open).
    void closeEvent(QCloseEvent* event) override;
    /// The history of the table for the patient shown.
    void openHistory(const QString& historyTable, const QString& loadTable);

private:
    platform::TreeList* m_list;
    QToolBar* m_tools;
    QGroupBox* m_header;
    QGroupBox* m_info;
};

}  // namespace carewick
