/*
 * Fills the look-up box's items from a second dataset and keeps them in step with it.
 * setListSource records the list, key and shown fields, swaps the signal connections to the new
 * list, and switches the popup to a table when more than one field is shown. reload rebuilds the
 * model and then calls showValue so the stored value is selected again.
 */
#include "DbLookupComboBox.h"

#include "FieldText.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace platform {

DbLookupComboBox::DbLookupComboBox(QWidget* parent) : DbComboBox(parent)
{
    setEditable(true);
}

void DbLookupComboBox::setListSource(Dataset* list, const QString& keyField, const QStringList& listFields,
                                     const QStringList& captions)
{
    // Connections to a previous list source are dropped first, so its changes no longer reload
    // this box.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_list = list;
    m_keyField = keyField;
    // With no list fields the key is shown alone: listFields {} and keyField "code" gives the
    // single column "code".
    m_listFields = listFields.isEmpty() ? QStringList{keyField} : listFields;
    m_captions = captions;
    if (m_list) {
        // The items are rebuilt on every reopen, edit, insert or removal of a list row, and also
        // when the list object goes away.
        m_connections << connect(m_list, &Dataset::layoutReset, this, &DbLookupComboBox::reload)
                      << connect(m_list, &Dataset::rowChanged, this, &DbLookupComboBox::reload)
                      << connect(m_list, &Dataset::rowInserted, this, &DbLookupComboBox::reload)
                      << connect(m_list, &Dataset::rowRemoved, this, &DbLookupComboBox::reload)
                      << connect(m_list, &QObject::destroyed, this, &DbLookupComboBox::reload);
    }
    // The table view is made once only: a later source with one field keeps the table.
    if (m_listFields.size() > 1 && !m_tableView) {
        // The popup shows every list field as a column, as a look-up list does.
        auto* view = new QTableView(this);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        setView(view);
        m_tableView = true;
    }
    reload();
}

void DbLookupComboBox::reload()
{
    QStandardItemModel* model = items();
    model->clear();
    // The key field is looked up by name; a missing list, a closed one or an unknown key leaves
    // the model empty.
    const int keyIndex = m_list && m_list->isOpen() ? m_list->fieldIndex(m_keyField) : -1;
    if (keyIndex >= 0) {
        QList<int> columns;
        QStringList headers;
        for (int i = 0; i < m_listFields.size(); ++i) {
            const int index = m_list->fieldIndex(m_listFields[i]);
            columns << index;
            const QString label = index >= 0 ? m_list->field(index).displayLabel : m_listFields[i];
            // A caption given by position wins; otherwise the field's display label, or the raw
            // name when the list has no such field.
            headers << (i < m_captions.size() ? m_captions[i] : label);
        }
        for (int position = 0; position < m_list->recordCount(); ++position) {
            QList<QStandardItem*> row;
            for (int index : std::as_const(columns)) {
                const QString text =
                    index >= 0 ? fieldtext::display(m_list->field(index), m_list->valueAt(position, index)) : QString();
                auto* item = new QStandardItem(text);
                item->setEditable(false);
                row << item;
            }
            // Column 0 carries the key under Qt::UserRole, where findValue and valueAt look for
            // the stored value.
            row.first()->setData(m_list->valueAt(position, keyIndex), Qt::UserRole);
            model->appendRow(row);
        }
        model->setHorizontalHeaderLabels(headers);
    }
    showValue();
}

}  // namespace platform
