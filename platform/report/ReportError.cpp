/*
 * Keeps the QString message beside the std::string what() text.
 */
#include "ReportError.h"

namespace platform::report {

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

}  // namespace platform::report
