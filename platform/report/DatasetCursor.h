#pragma once
// A window's dataset as a report cursor. A pass moves the dataset itself,
// so the window's handlers that read "the current record" see the record
// being printed; close() puts it back on the record it was on.
#include "ReportCursor.h"

#include <QList>
#include <QPointer>

namespace platform {
class Dataset;
}

namespace platform::report {

class DatasetCursor : public ReportCursor {
public:
    explicit DatasetCursor(platform::Dataset* dataset);

    /// Opens the dataset when it is closed.
    void open() override;
    void close() override;
    bool first() override;
    bool next() override;
    bool eof() const override;
    QStringList fieldNames() const override;
    QVariant value(int field) const override;
    using ReportCursor::value;

private:
    QPointer<platform::Dataset> m_dataset;
    QList<int> m_saved;
    bool m_stuck = false;  // a scroll handler refused to move on
};

}  // namespace platform::report
