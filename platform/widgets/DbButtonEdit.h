#pragma once
// A button editor bound to a dataset field by name: it shows and writes the
// field as DbLineEdit does, and keeps its buttons, Tag and user values.
// Its text is read-only only when the field cannot be changed or the window
// made it so; then the picker, which would write the field, is locked too.
#include "BoundLineEdit.h"
#include "ButtonEdit.h"

namespace platform {

class DbButtonEdit : public BoundLineEdit<ButtonEdit> {
    Q_OBJECT
public:
    explicit DbButtonEdit(QWidget* parent = nullptr);

    bool isPickerLocked() const override { return ButtonEdit::isPickerLocked() || isReadOnly(); }
    bool takesTextOnlyThroughPicker() const override { return false; }
};

}  // namespace platform
