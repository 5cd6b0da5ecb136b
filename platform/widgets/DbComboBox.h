#pragma once
// A drop-down list bound to a dataset field by name. Each item has a text to
// show and a value to store; choosing an item writes its value. A stored
// value that no item holds shows as no selection.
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

protected:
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
