#pragma once
// A date editor that may hold no date: it shows empty at its lowest date,
// which stands for "no date" (the editors of the query conditions start so).
#include <QDateEdit>
#include <QDateTime>

namespace statfold {

class OptionalDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    /// Midnight of the date shown; invalid for "no date".
    QDateTime dateTimeOrNone() const;
    void setNoDate();
    bool hasDate() const { return date() != minimumDate(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace statfold
