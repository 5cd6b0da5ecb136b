/*
 * Serves a dataset as a report cursor by moving the dataset itself. open() pushes the current
 * record number onto a stack and close() pops it and moves back, so nested passes over one dataset
 * each restore the position they found. m_stuck marks a next() that did not advance, and eof()
 * reports it as the end.
 */
#include "DatasetCursor.h"

#include "Dataset.h"

namespace platform::report {

DatasetCursor::DatasetCursor(platform::Dataset* dataset) : m_dataset(dataset) {}

void DatasetCursor::open()
{
    if (m_dataset && !m_dataset->isOpen())
        m_dataset->open();
    // -1 is pushed even without a dataset, so each open() leaves one entry for its close().
    m_saved.append(m_dataset ? m_dataset->recNo() : -1);
}

void DatasetCursor::close()
{
    const int saved = m_saved.isEmpty() ? -1 : m_saved.takeLast();
    m_stuck = false;
    // A saved -1, or a position beyond the current record count, is not restored.
    if (!m_dataset || !m_dataset->isOpen() || saved < 0 || saved >= m_dataset->recordCount())
        return;
    try {
        m_dataset->setRecNo(saved);
    } catch (const std::exception&) {
        // Putting the record back is a courtesy; a handler that refuses it
        // must not turn a finished report into a failure.
    }
}

bool DatasetCursor::first()
{
    m_stuck = false;
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    m_dataset->first();
    return !eof();
}

bool DatasetCursor::next()
{
    if (eof())
        return false;
    const int before = m_dataset->recNo();
    m_dataset->next();
    // A record that stayed put without reaching the end counts as the end, so a handler refusing
    // to move cannot make a pass loop forever.
    m_stuck = !m_dataset->eof() && m_dataset->recNo() == before;
    return !eof();
}

bool DatasetCursor::eof() const
{
    return !m_dataset || !m_dataset->isOpen() || m_dataset->eof() || m_stuck || !m_dataset->hasCurrent();
}

QStringList DatasetCursor::fieldNames() const
{
    QStringList names;
    if (m_dataset) {
        for (const Field& f : m_dataset->fields())
            names << f.name;
    }
    return names;
}

QVariant DatasetCursor::value(int field) const
{
    if (!m_dataset || !m_dataset->isOpen() || !m_dataset->hasCurrent() || field < 0
        || field >= m_dataset->fieldCount())
        return {};
    return m_dataset->value(field);
}

}  // namespace platform::report
