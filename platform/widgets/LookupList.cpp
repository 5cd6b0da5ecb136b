/*
 * Reads key and text pairs on demand from a dataset, by field name, and caches nothing, so each
 * call sees the dataset's current rows. Every reader gives an empty result unless the dataset
 * still exists, is open and has both fields.
 */
#include "LookupList.h"

#include "Dataset.h"
#include "FieldText.h"
#include "Variants.h"

namespace platform {

LookupList::LookupList(Dataset* list, const QString& keyField, const QString& displayField)
    : m_list(list), m_keyField(keyField), m_displayField(displayField)
{
}

Dataset* LookupList::list() const
{
    return m_list;
}

bool LookupList::isValid() const
{
    // m_list is a QPointer, so a deleted dataset reads as null here.
    return m_list && m_list->isOpen() && m_list->hasField(m_keyField) && m_list->hasField(m_displayField);
}

int LookupList::count() const
{
    return isValid() ? m_list->recordCount() : 0;
}

QVariant LookupList::keyAt(int position) const
{
    return isValid() ? m_list->valueAt(position, m_list->fieldIndex(m_keyField)) : QVariant();
}

QString LookupList::textAt(int position) const
{
    if (!isValid())
        return QString();
    const int field = m_list->fieldIndex(m_displayField);
    return fieldtext::display(m_list->field(field), m_list->valueAt(position, field));
}

QString LookupList::textFor(const QVariant& key) const
{
    // A null or empty key gives "" without scanning the list.
    if (var::isNullOrEmpty(key))
        return QString();
    // A linear scan, with the validity check repeated on each step; when keys repeat, the first
    // match wins.
    for (int position = 0; position < count(); ++position) {
        if (var::equals(keyAt(position), key))
            return textAt(position);
    }
    return QString();
}

}  // namespace platform
