#pragma once
// A multi-line text editor bound to a dataset field by name; every edit is
// written to the record at once. Enter moves on to the next control (see
// EnterKeyFocus) and leaves no line break; Ctrl+Enter or Shift+Enter starts
// a new line. Tab, too, goes on to the next control.
#include "FieldLink.h"

#include <QPlainTextEdit>

namespace platform {

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void userEdited();

    FieldLink* m_link;
    bool m_showing = false;
};

}  // namespace platform
