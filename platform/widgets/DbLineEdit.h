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
    /// Read-only kept across every refresh of the field (a refresh makes the
    /// editor read-only when the field cannot be changed, and only then
    /// editable again when this is false). Hides QLineEdit::setReadOnly,
    /// which a refresh would undo.
    void setReadOnly(bool readOnly) { m_binding->setReadOnly(readOnly); }

private:
    LineEditBinding* m_binding;
};

}  // namespace platform
