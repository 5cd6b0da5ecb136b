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
// Typed dates are written as they are typed; a typing the editor refuses
// (an impossible date, see DateEdit) leaves the field exactly as it was
// before the typing began, its time included: what the typing wrote on the
// way is taken back, and nothing else is written. A post while the text
// typed is still no date is refused with the editor's message.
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

protected:
    void typingBegins() override;
    void typingRefused() override;

private:
    void showValue();
    void userChanged(const QDateTime& value);
    void checkBeforePost();

    FieldLink* m_link;
    bool m_showing = false;
    bool m_timeKept = false;
    QVariant m_valueBeforeTyping;
};

}  // namespace platform
