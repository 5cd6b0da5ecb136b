#pragma once
// Makes a QLineEdit (or a subclass such as ButtonEdit) data-aware: it shows
// the bound field of the current record, is read-only when the field cannot
// be changed, and writes every edit the user makes at once, so a value typed
// is in the record even when the user then clicks a tool button that takes
// no focus. Full-width digits typed into a number or date field show (and
// are read) as their ASCII forms.
//
// Text that does not read whole as the field's kind ("1O5", "36.8度" in a
// number field) is never written in part: while the text does not read, the
// record keeps the value the field had when this edit began, and the editor
// keeps the text (a write to another field of the record, which makes the
// other editors show the record again, leaves it alone). Then:
//  - leaving the editor (Enter, Tab, a click elsewhere) names the text and
//    the field's caption in a message, and the editor shows the stored
//    value again, selected, with the focus back in it;
//  - a post of the record, whichever command posts it (a save, a step, the
//    Yes of a window's save question on closing), is refused with that
//    message (the focus goes back to the editor), so nothing is posted.
//    Closing a window that posts nothing (its question answered No) drops
//    the text with the rest of the edit.
//
// An editor the window makes read-only (through setReadOnly() here or on the
// data-aware editor, e.g. a key the system numbers) stays read-only whatever
// the field allows: the binding adds read-only for a field that cannot be
// changed, it never takes the window's read-only away on a refresh.
#include "FieldLink.h"

#include <QObject>
#include <QVariant>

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

    /// True while the editor holds text its field cannot read whole.
    bool hasPendingText() const { return m_invalidPending; }

private:
    void applyReadOnly();
    void refresh();
    void userEdited(const QString& text);
    void editingFinished();
    /// The message for the pending text.
    QString pendingMessage() const;
    /// The record still holds the value it had when the edit began.
    bool recordHoldsValueBefore() const;
    void checkBeforePost();

    QLineEdit* m_editor;
    FieldLink* m_link;
    bool m_editing = false;         // the user has typed since the value was shown
    QVariant m_valueBefore;         // the field's value when the typing began
    bool m_invalidPending = false;  // the text does not read whole
    bool m_windowReadOnly = false;
};

}  // namespace platform
