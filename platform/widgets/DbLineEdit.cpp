#include "DbLineEdit.h"

namespace platform {

DbLineEdit::DbLineEdit(QWidget* parent) : QLineEdit(parent), m_binding(new LineEditBinding(this)) {}

}  // namespace platform
