/*
 * Only passes the parent on to BoundLineEdit; nothing else is set up here.
 */
#include "DbButtonEdit.h"

namespace platform {

DbButtonEdit::DbButtonEdit(QWidget* parent) : BoundLineEdit(parent) {}

}  // namespace platform
