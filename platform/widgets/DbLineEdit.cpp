/*
 * Only a constructor that passes the parent to BoundLineEdit<QLineEdit>; everything else is
 * inherited.
 */
#include "DbLineEdit.h"

namespace platform {

DbLineEdit::DbLineEdit(QWidget* parent) : BoundLineEdit(parent) {}

}  // namespace platform
