#pragma once
// Makes a QLineEdit (or a subclass such as ButtonEdit) data-aware: it shows
// the bound field of the current record, is read-only when the field cannot
// be changed, and writes every edit the user makes at once, so a value typed
// is in the record even when the user then clicks a tool button that takes
// no focus. Text that does not fit the field's kind (letters in a number
// field) is not written; when the user leaves the editor, a message names it
// and the editor shows the stored value again.
//
// An editor the window makes read-only (through setReadOnly() here or on the
// data-aware editor, e.g. a key the system numbers) stays read-only whatever
// the field allows: the binding adds read-only for a field that cannot be
// changed, it never takes the window's read-only away on a refresh.
#include "FieldLink.h"

#include <QObject>

class QLineEdit;

namespace platform {

class LineEditBinding : public QObject {
    Q_OBJECT
public:
    /// Parented to the editor; lives as long as it does.
    explicit LineEditBinding(QLineEdit* editor);

    FieldLink* link() const { return m_link; }
    /// Shows the stored value again.
    void showValue();
    /// The window's read-only, kept across refreshes.
    void setReadOnly(bool readOnly);

private:
    void applyReadOnly();
    void userEdited(const QString& text);
    void editingFinished();

    QLineEdit* m_editor;
    FieldLink* m_link;
    bool m_invalidPending = false;
    bool m_windowReadOnly = false;
};

}  // namespace platform
