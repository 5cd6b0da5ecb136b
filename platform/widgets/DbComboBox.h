#pragma once
// A drop-down list bound to a dataset field by name. Each item has a text to
// show and a value to store; choosing an item writes its value. A stored
// value that no item holds shows as no selection.
//
// The list opens as Qt's combo boxes do (F4, Alt+Down, Space, a click) and
// also on Enter while nothing is chosen yet; with a value chosen Enter moves
// on to the next control. While the bound field cannot be changed (a
// read-only dataset, no record) the list does not open at all.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// The items' model: column 0 holds the text shown and, under
    /// Qt::UserRole, the value; subclasses may add columns for the popup.
    QStandardItemModel* items() const { return m_items; }
    /// Shows the stored value again (after the items changed, say).
    void showValue();

private:
    FieldLink* m_link;
    QStandardItemModel* m_items;
};

}  // namespace platform
