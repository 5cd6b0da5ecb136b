#pragma once
// A button editor bound to a dataset field by name: it shows and writes the
// field as DbLineEdit does, and keeps its buttons, Tag and user values.
#include "BoundLineEdit.h"
#include "ButtonEdit.h"

namespace platform {

class DbButtonEdit : public BoundLineEdit<ButtonEdit> {
    Q_OBJECT
public:
    explicit DbButtonEdit(QWidget* parent = nullptr);
};

}  // namespace platform
