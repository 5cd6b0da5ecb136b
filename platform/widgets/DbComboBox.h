#pragma once
// A drop-down list bound to a dataset field by name. Each item has a text to
// show and a value to store; choosing an item writes its value. A stored
// value that no item holds shows as no selection.
//
// The list opens as Qt's combo boxes do (F4, Alt+Down, Space, a click) and
// also on Enter while nothing is chosen yet; with a value chosen Enter moves
// on to the next control. While the bound field cannot be changed (a
// read-only dataset, no record) the list does not open at all.
//
// An editable box (setEditable(true); a look-up combo box is editable from
// the start) also takes what the clerk types, as a drop-down with
// completion does: an item's value typed in full (a key), or its text or the
// start of it, with Qt's completer filling in the rest; full-width digits
// read as ASCII. What the text names is in the record at once, so a command
// run without leaving the box sees it. A text that names no item leaves the
// record as it was and, when the clerk commits it (Enter, leaving the box),
// a message names the text and the box's caption, and the box shows the
// stored value again. An emptied box stores Null, unless the field must
// have a value: then that is the message.
#include "FieldLink.h"

#include <QComboBox>

class QStandardItemModel;

namespace platform {

class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

    void addValueItem(const QString& text, const QVariant& value);
    void clearValueItems();
    /// Row of the item holding the value (compared as the data layer compares
    /// values: numbers by value, texts exactly); -1 when none.
    int findValue(const QVariant& value) const;
    QVariant valueAt(int row) const;

    /// Bound to a field that cannot be changed now: the list stays shut.
    bool isLocked() const;
    void showPopup() override;

    /// Hides QComboBox::setEditable: an editable box takes typed text as
    /// described above (no new items, completion from the start of a text).
    void setEditable(bool editable);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// The items' model: column 0 holds the text shown and, under
    /// Qt::UserRole, the value; subclasses may add columns for the popup.
    QStandardItemModel* items() const { return m_items; }
    /// Shows the stored value again (after the items changed, say).
    void showValue();

private:
    /// The row the typed text names (see above); -1 when none.
    int rowForText(const QString& text) const;
    void typed(const QString& text);
    void commitTyped();
    void writeIfChanged(const QVariant& value);
    QString caption() const;

    FieldLink* m_link;
    QStandardItemModel* m_items;
    bool m_typing = false;        // typed text not committed yet
    QVariant m_beforeTyping;      // the stored value when typing started
    QString m_refusal;            // the message a commit would show; "" when none
};

}  // namespace platform
