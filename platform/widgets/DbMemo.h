#pragma once
// A multi-line text editor bound to a dataset field by name; every edit is
// written to the record at once.
#include "FieldLink.h"

#include <QPlainTextEdit>

namespace platform {

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

private:
    void showValue();
    void userEdited();

    FieldLink* m_link;
    bool m_showing = false;
};

}  // namespace platform
