/*
 * Keeps one editor in step with a named field of a dataset. bind() drops the old connections and
 * post check, then wires the dataset's signals to notify(), which emits refreshNeeded unless the
 * link is writing. Reads go through fieldIndex(), which looks the field up by name on each call,
 * so field(), value() and canModify() follow a dataset that opens later. write() runs beginEdit()
 * first; both raise m_writing around the dataset call so the editor's own change does not repaint
 * it.
 */
#include "FieldLink.h"

#include "DataAction.h"

namespace platform {

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

// Rebinding, even to the same dataset, disconnects before connecting, so connections never pile
// up; the final notify() makes the editor show the new field at once, blank when unbound.
void FieldLink::bind(Dataset* dataset, const QString& fieldName)
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_dataset)
        m_dataset->removePostChecks(this);
    m_dataset = dataset;
    m_fieldName = fieldName;
    if (m_dataset)
        connectDataset();
    notify();
}

void FieldLink::connectDataset()
{
    Dataset* ds = m_dataset;
    // The check is registered with this link, the same key bind() later passes to
    // removePostChecks; the lambda reads m_postCheck at post time, so setPostCheck may come before
    // or after bind().
    ds->addPostCheck(this, [this] {
        if (m_postCheck)
            m_postCheck();
    });
    m_connections << connect(ds, &Dataset::currentChanged, this, &FieldLink::notify)
                  << connect(ds, &Dataset::layoutReset, this, &FieldLink::notify)
                  << connect(ds, &Dataset::stateChanged, this, &FieldLink::notify)
                  << connect(ds, &Dataset::valueChanged, this,
                             [this](int field) {
                                 if (field == fieldIndex())
                                     notify();
                             })
                  << connect(ds, &Dataset::rowChanged, this,
                             [this](int position) {
                                 // Only an update of the row at recNo() concerns the editor;
                                 // changes to other rows are ignored.
                                 if (m_dataset && position == m_dataset->recNo())
                                     notify();
                             })
                  << connect(ds, &QObject::destroyed, this, &FieldLink::notify);
}

void FieldLink::notify()
{
    // While the link itself writes, the editor already shows what it wrote;
    // repainting it then would move the user's cursor.
    if (!m_writing)
        emit refreshNeeded();
}

int FieldLink::fieldIndex() const
{
    if (!m_dataset || !m_dataset->isOpen() || m_fieldName.isEmpty())
        return -1;
    return m_dataset->fieldIndex(m_fieldName);
}

const Field* FieldLink::field() const
{
    const int index = fieldIndex();
    return index < 0 ? nullptr : &m_dataset->field(index);
}

QVariant FieldLink::value() const
{
    const int index = fieldIndex();
    if (index < 0 || (!m_dataset->hasCurrent() && !m_dataset->isEditing()))
        return QVariant();
    return m_dataset->value(index);
}

bool FieldLink::canModify() const
{
    const Field* f = field();
    if (!f || f->readOnly || f->isAutoIncrement() || m_dataset->isReadOnly())
        return false;
    return m_dataset->isEditing() || m_dataset->hasCurrent();
}

bool FieldLink::beginEdit()
{
    if (!canModify())
        return false;
    if (m_dataset->isEditing())
        return true;
    m_writing = true;
    const bool ok = runDataAction([this] { m_dataset->edit(); });
    m_writing = false;
    // The dataset may be gone after the action, so the pointer is checked before asking whether
    // edit state was reached.
    return ok && m_dataset && m_dataset->isEditing();
}

bool FieldLink::write(const QVariant& value)
{
    bool ok = beginEdit();
    if (ok) {
        m_writing = true;
        ok = runDataAction([this, &value] { m_dataset->setValue(fieldIndex(), value); });
        m_writing = false;
    }
    if (!ok)
        emit refreshNeeded();  // the editor shows what the record holds
    return ok;
}

}  // namespace platform
