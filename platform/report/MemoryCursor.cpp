/*
 * Walks rows held in memory by index. open saves the position and close restores it, so each close
 * undoes the moves made since its open, even when opens are nested.
 */
#include "MemoryCursor.h"

namespace platform::report {

MemoryCursor::MemoryCursor(QStringList fieldNames, QList<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows))
{
}

void MemoryCursor::open()
{
    m_saved.append(m_position);
}

void MemoryCursor::close()
{
    if (!m_saved.isEmpty())
        m_position = m_saved.takeLast();
}

bool MemoryCursor::first()
{
    m_position = 0;
    return !eof();
}

bool MemoryCursor::next()
{
    // At the end, next stays put, so repeated calls keep eof true.
    if (!eof())
        ++m_position;
    return !eof();
}

bool MemoryCursor::eof() const
{
    return m_position < 0 || m_position >= m_rows.size();
}

QVariant MemoryCursor::value(int field) const
{
    if (eof())
        return {};
    const QVariantList& row = m_rows.at(m_position);
    // A field index out of range, or a cursor off the rows, gives a null QVariant.
    return field >= 0 && field < row.size() ? row.at(field) : QVariant();
}

}  // namespace platform::report
