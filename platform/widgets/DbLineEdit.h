#pragma once
// A one-line editor bound to a dataset field by name.
#include "LineEditBinding.h"

#include <QLineEdit>

namespace platform {

class DbLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbLineEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_binding->link()->bind(dataset, fieldName); }
    FieldLink* link() const { return m_binding->link(); }

private:
    LineEditBinding* m_binding;
};

}  // namespace platform
