#include "DbError.h"

#include "ConnectionString.h"

namespace platform {

DbError::DbError(const QString& message)
    : std::runtime_error(ConnectionString::maskPasswords(message).toStdString()), m_message(QString::fromUtf8(what()))
{
}

}  // namespace platform
