#pragma once
// A date (and optionally time) editor bound to a dataset field by name, with
// the suite's date typing rules, range and empty state (DateEdit). Empty
// stands for Null: emptying the editor writes Null, a Null field shows
// blank.
//
// By default it shows the date only and writes the date with time 00:00
// ("time not kept"); setTimeKept(true) keeps the time of the stored value
// (or the time shown, when the display format holds one).
//
// Bound, it is read-only while the field cannot be changed; unbound (a
// filter's date), it is an ordinary editable date editor.
#include "DateEdit.h"
#include "FieldLink.h"

namespace platform {

class DbDateEdit : public DateEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

    void setTimeKept(bool kept) { m_timeKept = kept; }
    bool isTimeKept() const { return m_timeKept; }

private:
    void showValue();
    void userChanged(const QDateTime& value);

    FieldLink* m_link;
    bool m_showing = false;
    bool m_timeKept = false;
};

}  // namespace platform
