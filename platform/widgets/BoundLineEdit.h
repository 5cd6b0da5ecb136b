#pragma once
// A line editor of the kind Editor (QLineEdit or a subclass such as
// ButtonEdit) bound to a dataset field by name: LineEditBinding shows and
// writes the field. DbLineEdit and DbButtonEdit are its two kinds; the
// binding is written once here so both keep the same read-only rule.
#include "LineEditBinding.h"

class QWidget;

namespace platform {

template <typename Editor>
class BoundLineEdit : public Editor {
public:
    explicit BoundLineEdit(QWidget* parent) : Editor(parent), m_binding(new LineEditBinding(this)) {}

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
