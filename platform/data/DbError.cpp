/*
 * Builds data-layer errors whose text is masked before std::runtime_error stores it; m_message is
 * then read back from what(), and asReported copies an error with the reported mark set.
 */
#include "DbError.h"

#include "ConnectionString.h"

namespace platform {

DbError::DbError(const QString& message, EngineFailure failure)
    : std::runtime_error(ConnectionString::maskPasswords(message).toStdString()),
      ReportedMark(false),
      m_message(QString::fromUtf8(what())),
      m_failure(failure)
{
}

DbError::DbError(const DbError& error, Reported)
    : std::runtime_error(error), ReportedMark(true), m_message(error.m_message), m_failure(error.m_failure)
{
}

DbError DbError::asReported() const
{
    return DbError(*this, Reported{});
}

}  // namespace platform
