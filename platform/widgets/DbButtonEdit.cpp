#include "DbButtonEdit.h"

namespace platform {

DbButtonEdit::DbButtonEdit(QWidget* parent) : ButtonEdit(parent), m_binding(new LineEditBinding(this)) {}

}  // namespace platform
