#include "DbError.h"

#include "ConnectionString.h"

namespace platform {

DbError::DbError(const QString& message, EngineFailure failure)
    : std::runtime_error(ConnectionString::maskPasswords(message).toStdString()),
      m_message(QString::fromUtf8(what())),
      m_failure(failure)
{
}

}  // namespace platform
