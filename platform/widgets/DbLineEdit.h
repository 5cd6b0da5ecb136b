#pragma once
// A one-line editor bound to a dataset field by name.
#include "BoundLineEdit.h"

#include <QLineEdit>

namespace platform {

class DbLineEdit : public BoundLineEdit<QLineEdit> {
    Q_OBJECT
public:
    explicit DbLineEdit(QWidget* parent = nullptr);
};

}  // namespace platform
