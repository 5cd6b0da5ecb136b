#pragma once
// A date (and optionally time) editor bound to a dataset field by name, with
// an empty state for Null. Empty shows as blank; Delete or Backspace over the
// whole text makes the editor empty (and the field Null); typing or stepping
// in an empty editor starts from today.
//
// By default it shows the date only and writes the date with time 00:00
// ("time not kept"); setTimeKept(true) keeps the time of the stored value
// (or the time shown, when the display format holds one).
//
// A click into the text selects the whole section under the pointer (year,
// month or day), so the digits typed next replace it; Qt's own editor
// would insert them at the cursor and refuse the over-long section.
#include "FieldLink.h"

#include <QDateTimeEdit>

namespace platform {

class DbDateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

    void setTimeKept(bool kept) { m_timeKept = kept; }
    bool isTimeKept() const { return m_timeKept; }
    bool isEmpty() const;
    /// Empties the editor and writes Null to the field.
    void setEmpty();

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();
    void userChanged(const QDateTime& value);
    void startFromToday();

    FieldLink* m_link;
    bool m_showing = false;
    bool m_timeKept = false;
};

}  // namespace platform
