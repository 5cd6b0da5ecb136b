#pragma once
// A drop-down list bound to a dataset field whose items come from another
// dataset (the list source): each row of the list gives an item whose value
// is its key field and whose columns are the list fields. The first list
// field is the text shown in the box; with more than one list field the
// popup shows them all as a table with their captions. The items follow the
// list source as it reopens, moves rows or changes them.
//
// The box is editable: a clerk types a key or the start of a name and the
// box completes it (see DbComboBox for what typed text does).
#include "DbComboBox.h"

#include <QPointer>
#include <QStringList>

namespace platform {

class DbLookupComboBox : public DbComboBox {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    /// captions: popup column titles; missing ones take the fields' display labels.
    void setListSource(Dataset* list, const QString& keyField, const QStringList& listFields,
                       const QStringList& captions = {});
    Dataset* listSource() const { return m_list; }
    const QString& keyField() const { return m_keyField; }
    const QStringList& listFields() const { return m_listFields; }

private:
    void reload();

    QPointer<Dataset> m_list;
    QString m_keyField;
    QStringList m_listFields;
    QStringList m_captions;
    QList<QMetaObject::Connection> m_connections;
    bool m_tableView = false;
};

}  // namespace platform
