#pragma once
// A date editor of the query conditions that may hold no date: it starts
// empty, and "no date" is the platform editor's empty state. Typing, range,
// refusal and stepping follow the suite's date editor (platform::DateEdit);
// this adds the calendar pop-up and the condition's reading of the value.
#include "DateEdit.h"

#include <QDateTime>

namespace statfold {

class OptionalDateEdit : public platform::DateEdit {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    /// Midnight of the date shown; invalid for "no date".
    QDateTime dateTimeOrNone() const;
    void setNoDate() { setEmpty(); }
    bool hasDate() const { return !isEmpty(); }
};

}  // namespace statfold
