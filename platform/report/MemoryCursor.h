#pragma once
// A cursor over rows held in memory: computed lists, and the tests.
#include "ReportCursor.h"

#include <QList>

namespace platform::report {

class MemoryCursor : public ReportCursor {
public:
    MemoryCursor(QStringList fieldNames, QList<QVariantList> rows);

    void open() override;
    void close() override;
    bool first() override;
    bool next() override;
    bool eof() const override;
    QStringList fieldNames() const override { return m_fieldNames; }
    QVariant value(int field) const override;
    using ReportCursor::value;

    /// Current row, -1 before the first and at the end.
    int position() const { return eof() ? -1 : m_position; }
    /// Puts the cursor on a row (an owner moving its own data).
    void setPosition(int row) { m_position = row; }
    int rowCount() const { return int(m_rows.size()); }

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    int m_position = 0;
    QList<int> m_saved;
};

}  // namespace platform::report
